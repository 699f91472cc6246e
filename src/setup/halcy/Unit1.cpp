#include "setup/halcy/Unit1.h"

#include "base/FileStream.h"
#include "base/Gbk.h"
#include "base/IniFile.h"
#include "base/Path.h"
#include "base/Text.h"
#include "shell/Shell.h"

TForm1* Form1 = nullptr;

namespace {

// The parts of an absolute path after its root, split at "\" (a GBK trail byte is never taken
// for one); false when the path is not absolute or holds anything a deletion must not follow.
bool SplitAbsolute(const std::string& path, std::vector<std::string>& parts) {
    size_t start;
    if (path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
        path[1] == ':' && path[2] == '\\') {
        start = 3;
    } else if (path.size() > 2 && path[0] == '\\' && path[1] == '\\') {
        start = 2;  // \\server\share\...: server and share count as parts
    } else {
        return false;
    }
    parts.clear();
    std::string part;
    for (size_t i = start; i < path.size();) {
        const size_t n = base::GbkCharLength(path, i);
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (n == 1) {
            if (c < 32 || c == '*' || c == '?' || c == '/' || c == ':' || c == '"' || c == '<' || c == '>' ||
                c == '|')
                return false;
            if (c == '\\') {
                parts.push_back(part);
                part.clear();
                ++i;
                continue;
            }
        }
        part.append(path, i, n);
        i += n;
    }
    parts.push_back(part);
    for (const std::string& p : parts)
        if (p.empty() || p == "." || p == "..") return false;
    return true;
}

bool EndsInName(const std::string& path, const char* name, size_t minParts) {
    std::vector<std::string> parts;
    if (!SplitAbsolute(path, parts) || parts.size() < minParts) return false;
    return base::SameText(parts.back(), name);
}

}  // namespace

bool IsInstallFolderPath(const std::string& path) {
    const bool unc = path.size() > 1 && path[0] == '\\';
    return EndsInName(path, "Sarnolet", unc ? 3 : 1);
}

bool IsDesktopLinkPath(const std::string& path) {
    const bool unc = path.size() > 1 && path[0] == '\\';
    return EndsInName(path, "Tarvelo.lnk", unc ? 3 : 1);
}

bool IsProgramMenuPath(const std::string& path) {
    const bool unc = path.size() > 1 && path[0] == '\\';
    return EndsInName(path, "Pelvanto系列", unc ? 3 : 1);
}

std::string RootIniPath(const std::string& ownExePath) { return base::ExtractFilePath(ownExePath) + "UEnregister.ini"; }

std::vector<std::string> RemovalList(const std::string& rootIniPath) {
    const base::IniFile ini(rootIniPath);
    const std::string rpath = ini.ReadString("UserEnregister", "RPath", "");
    const std::string desktop = ini.ReadString("UserEnregister", "Tdesktop", "");
    const std::string menu = ini.ReadString("UserEnregister", "OPLink", "");
    std::vector<std::string> list;
    // Anything else is skipped without a word, as a missing key is.
    if (IsInstallFolderPath(rpath)) list.push_back(rpath);
    if (IsDesktopLinkPath(desktop)) list.push_back(desktop);
    if (IsProgramMenuPath(menu)) list.push_back(menu);
    list.push_back(rootIniPath);
    return list;
}

std::string SelfDeleteBatch(const std::string& exeName) {
    // The two essential lines are "del <name>" and "del %0"; around the first, the batch tries
    // again for about half a minute while the ending program still holds its file.
    return "@echo off\r\n"
           "set tries=0\r\n"
           ":retry\r\n"
           "del " + exeName + "\r\n"
           "if not exist " + exeName + " goto done\r\n"
           "set /a tries=tries+1\r\n"
           "if %tries% geq 30 goto done\r\n"
           "ping -n 2 127.0.0.1 >nul\r\n"
           "goto retry\r\n"
           ":done\r\n"
           "del %0\r\n";
}

TForm1::TForm1() {
    SetName("Form1");
    SetCaption("消息");
    SetBorderStyle(ui::FormBorderStyle::Dialog);
    SetBorderIcons(0);  // only "再  见" closes it
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds(0, 0, 300, 140);
    Label1 = Make<ui::Label>(this);
    Label1->SetBounds(40, 30, 220, 15);
    Label1->SetFont(ui::Font("宋体", 15, ui::kBlack));
    Label1->SetCaption("感谢您使用过本产品！     ");
    Button1 = Make<ui::Button>(this);
    Button1->SetBounds(110, 65, 75, 25);
    Button1->SetCaption("再  见");
    Button1->OnClick = ui::Bind(this, &TForm1::Button1Click);
    OnClick = ui::Bind(this, &TForm1::Button1Click);
    OnClose = ui::Bind(this, &TForm1::FormClose);
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::Button1Click(ui::Object* /*sender*/) {
    Hide();
    Close();
}

void TForm1::FormClose(ui::Object* /*sender*/, ui::CloseAction& /*action*/) {
    shell::Shell& system = shell::System();
    const std::string own = system.OwnExePath();
    for (const std::string& path : RemovalList(RootIniPath(own))) system.DeletePath(path);
    ui::App().Terminate();
    base::WriteFileBytes("delself.bat", SelfDeleteBatch(base::ExtractFileName(own)));
    system.WinExec("delself.bat", shell::kShowHidden);
}
