/*
 * Builds the installer window's four pages and moves through them forward: agreement, install
 * folder, copying, then speech engine and font. Showing the window first probes drives for the
 * disc folder and stores it in SourceDir. The install button starts a TSearchThread1 copying
 * SourceDir into InstallDir; its steps are posted back to the window's thread and dropped once
 * closed_ is set or the window is gone. The last page copies the font unless it is present,
 * creates the menu and desktop links, writes the install record into the install folder and starts
 * the speech setup. The leave buttons and closing stop an unfinished copy and wait for it.
 */
#include "setup/brannock/Unit1.h"

#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "base/IniFile.h"
#include "base/Path.h"
#include "shell/Shell.h"

ui::Weak<TBrannock> Brannock;

std::string SourceDir;
std::string InstallDir;
std::string FontTarget;
std::string DesktopLinkPath;
std::string ProgramMenuDir;

// Replaceable so the probe can run against a fake file system; SetVisible passes this one.
std::function<bool(const std::string& path)> DiscFileExists = [](const std::string& path) {
    return base::FileExists(path);
};

const char* const kPagePictureFile = "setup.jpg";
const char* const kGoOnGlyphFile = "check1.BMP";
const char* const kLeaveGlyphFile = "wrong1.BMP";
const char* const kNoDiscText = "找不到光驱中的文件，请把安装盘放入光驱。";
const char* const kCopyFailedText = "复制文件时出错，安装没有完成：\r\n";
const char* const kCopyStoppedText = "文件复制已停止，安装没有完成。已复制的文件都是完整的。";

namespace {
const ui::Color kHeaderColor = ui::Rgb(128, 64, 64);

// The pictures are only decoration: one that cannot be read must not stop an installation.
ui::Picture LoadDecoration(const std::string& file) {
    ui::Picture picture;
    // Only base::Error and ui::InvalidGraphic are swallowed, which leaves an empty picture; any
    // other exception still propagates.
    try {
        picture.LoadFromFile(file);
    } catch (const base::Error&) {
    } catch (const ui::InvalidGraphic&) {
    }
    return picture;
}
}  // namespace

std::string ProbeDisc(const std::function<bool(const std::string& path)>& exists) {
    std::string found;
    // Every drive from C to L is tried, and a later hit overwrites an earlier one. With the disc
    // folder on both D and F, the result is the F folder, with its trailing backslash.
    for (char letter = 'C'; letter <= 'L'; ++letter) {
        const std::string folder = std::string(1, letter) + ":\\KIRDOVE\\Sarnolet\\";
        if (exists(folder + "Tarvelo.exe")) found = folder;
    }
    return found;
}

std::string DrivePart(const std::string& path) {
    const size_t colon = path.find(':');
    // Keeps the colon: C:\Windows gives C:, and a path with no colon gives empty.
    return colon == std::string::npos ? std::string() : path.substr(0, colon + 1);
}

std::string DefaultInstallDir(const std::string& windowsDir) {
    // For C:\Windows this gives C:\Program Files\Sarnolet, with no trailing backslash. A Windows
    // directory without a colon yields \Program Files\Sarnolet.
    return DrivePart(windowsDir) + "\\Program Files\\Sarnolet";
}

std::string PickedInstallDir(const std::string& chosen) {
    if (!chosen.empty() && chosen.back() == '\\') return chosen + "Sarnolet";
    return chosen + "\\Sarnolet";
}

void WriteInstallRecord(const std::string& recordPath, const std::string& installDir,
                        const std::string& desktopLink, const std::string& programMenuDir) {
    // Writes into the existing file at recordPath and keeps any other keys it holds. The
    // uninstaller reads this same section and these three keys back.
    base::IniFile ini(recordPath);
    ini.WriteString("UserEnregister", "RPath", installDir);
    ini.WriteString("UserEnregister", "Tdesktop", desktopLink);
    ini.WriteString("UserEnregister", "OPLink", programMenuDir);
}

TBrannock::TBrannock() {
    SetName("Brannock");
    SetCaption("Tarvelo 简体中文版---安装程序");
    SetBorderStyle(ui::FormBorderStyle::Dialog);
    SetBorderIcons(0);  // only its own buttons close it
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds(0, 0, 546, 412);
    SetColor(ui::kBtnFace);
    SetFont(ui::Font("宋体", 15, ui::kBlack));

    PageControl1 = Make<ui::PageControl>(this);
    PageControl1->SetAlign(ui::AlignMode::Client);
    PageControl1->SetStyle(ui::TabStyle::Buttons);
    // Each of the four pages gets the same hidden tab, separator line and greyed caption. Because
    // the tabs stay hidden, only the handlers can change the page.
    auto page = [this](const char* name) {
        auto* sheet = Make<ui::TabSheet>(PageControl1);
        sheet->SetName(name);
        sheet->SetPageControl(PageControl1);
        sheet->SetTabVisible(false);
        // The separator above the buttons and the greyed caption below it.
        auto* line = Make<ui::Bevel>(sheet);
        line->SetBounds(0, 318, 546, 2);
        line->SetKind(ui::BevelShape::TopLine);
        auto* mark = Make<ui::Label>(sheet);
        mark->SetAutoSize(false);
        mark->SetBounds(0, 312, 97, 13);
        mark->SetAlignment(ui::HAlign::Right);
        mark->SetEnabled(false);
        mark->SetFont(ui::Font("宋体", 13, ui::kBlack));
        mark->SetCaption("Tarvelo 安装");
        return sheet;
    };
    TabSheet1 = page("TabSheet1");
    TabSheet2 = page("TabSheet2");
    TabSheet3 = page("TabSheet3");
    TabSheet4 = page("TabSheet4");

    // Agreement page.
    Label5 = Make<ui::Label>(TabSheet1);
    Label5->SetAutoSize(false);
    Label5->SetAlign(ui::AlignMode::Top);
    Label5->SetHeight(33);
    Label5->SetLayout(ui::VAlign::Bottom);
    Label5->SetTransparent(true);
    Label5->SetFont(ui::Font("宋体", 20, kHeaderColor, ui::kBold));
    Label5->SetCaption(" Tarvelo－许可证协议");
    auto* line1 = Make<ui::Bevel>(TabSheet1);
    line1->SetBounds(0, 38, 546, 2);
    line1->SetKind(ui::BevelShape::TopLine);
    Label6 = Make<ui::Label>(TabSheet1);
    Label6->SetBounds(16, 49, 200, 13);
    Label6->SetFont(ui::Font("宋体", 13, ui::kBlack));
    Label6->SetCaption("请仔细阅读下面的许可证协议");
    Memo1 = Make<ui::Memo>(TabSheet1);
    Memo1->SetBounds(24, 70, 481, 203);
    Memo1->SetScrollBars(ui::ScrollStyle::Vertical);
    Memo1->SetReadOnly(true);
    Memo1->SetFont(ui::Font("宋体", 13, ui::kBlack));
    Memo1->SetText(kAgreementText);
    Label7 = Make<ui::Label>(TabSheet1);
    Label7->SetAutoSize(false);
    Label7->SetWordWrap(true);
    Label7->SetBounds(24, 280, 481, 41);
    Label7->SetTransparent(true);  // it overlaps the separator and the greyed caption below it
    Label7->SetCaption(
        "您是否接受上述“许可证协议”的所有条款？如果选择“退出安装”，安装程序将关闭。若要安装“Tarvelo”，您必须接受此协议。");
    // The agreement page's buttons are narrower (88 wide) and black-lettered, unlike the
    // PageButton pairs on the other pages.
    auto plain = [this](int left, const char* caption) {
        auto* b = Make<ui::SpeedButton>(TabSheet1);
        b->SetBounds(left, 328, 88, 25);
        b->SetFont(ui::Font("宋体", 15, ui::kBlack));
        b->SetCaption(caption);
        return b;
    };
    SpeedButton1 = plain(328, "接受协议");
    SpeedButton2 = plain(420, "退出安装");

    // Folder page.
    PageFrame(TabSheet2, Label1, Label4, Image1,
              "请填好以下内容，单击“开始安装”按钮开始安装，要取消安装单击“退出安装”按钮。  ");
    Label3 = Make<ui::Label>(TabSheet2);
    Label3->SetBounds(24, 264, 120, 15);
    Label3->SetFont(ui::Font("宋体", 15, ui::kGreen));
    Label3->SetCaption("选择安装路径:");
    edtPath = Make<ui::Edit>(TabSheet2);
    edtPath->SetBounds(24, 288, 413, 22);
    edtPath->SetReadOnly(true);
    edtPath->SetFont(ui::Font("宋体", 13, ui::kGreen));
    // Only a placeholder: FormShow replaces it with the default folder on the Windows drive. After
    // that the read-only box changes only through the picker.
    edtPath->SetText("C:\\Program Files\\Sarnolet\\");
    SButselect = Make<ui::SpeedButton>(TabSheet2);
    SButselect->SetBounds(438, 287, 70, 24);
    SButselect->SetFlat(true);
    SButselect->SetFont(ui::Font("宋体", 13, ui::kGreen));
    SButselect->SetCaption("选择...");
    SButInstall = PageButton(TabSheet2, 298, "开始安装");
    SButClose = PageButton(TabSheet2, 404, "退出安装");

    // Copy page.
    PageFrame(TabSheet4, Label13, Label14, Image3, "安装程序正在复制文件，根据电脑速度，大概需要1到5分钟。请耐心等待。 ");
    Label16 = Make<ui::Label>(TabSheet4);
    Label16->SetAutoSize(false);
    Label16->SetBounds(16, 224, 180, 15);
    Label16->SetCaption("安装进度：");
    ProgressBar1 = Make<ui::ProgressBar>(TabSheet4);
    ProgressBar1->SetBounds(24, 248, 169, 17);
    SpeedButton3 = PageButton(TabSheet4, 298, "继续安装");
    SpeedButton6 = PageButton(TabSheet4, 404, "退出安装");
    // Both stay disabled until a step reaches ContinueFileCount or the copy finishes.
    SpeedButton3->SetEnabled(false);
    SpeedButton6->SetEnabled(false);

    // Speech and font page.
    PageFrame(TabSheet3, Label9, Label10, Image2,
              "准备安装声音引擎和音标字体，单击“继续安装”开始安装。缺少声音引擎和音标字体。本软件将不能正常运行。 ");
    CheckBox1 = Make<ui::CheckBox>(TabSheet3);
    CheckBox1->SetBounds(32, 176, 129, 17);
    CheckBox1->SetCaption("安装声音引擎");
    CheckBox1->SetChecked(true);
    CheckBox2 = Make<ui::CheckBox>(TabSheet3);
    CheckBox2->SetBounds(32, 208, 129, 17);
    CheckBox2->SetCaption("安装音标字体");
    CheckBox2->SetChecked(true);
    SpeedButton4 = PageButton(TabSheet3, 298, "继续安装");
    SpeedButton5 = PageButton(TabSheet3, 404, "退出安装");

    // The agreement page is the first one shown.
    PageControl1->SetActivePage(TabSheet1);

    OnShow = ui::Bind(this, &TBrannock::FormShow);
    OnClose = ui::Bind(this, &TBrannock::FormClose);
    SpeedButton1->OnClick = ui::Bind(this, &TBrannock::SpeedButton1Click);
    SButselect->OnClick = ui::Bind(this, &TBrannock::SButselectClick);
    SButInstall->OnClick = ui::Bind(this, &TBrannock::SButInstallClick);
    SpeedButton3->OnClick = ui::Bind(this, &TBrannock::SpeedButton3Click);
    SpeedButton4->OnClick = ui::Bind(this, &TBrannock::SpeedButton4Click);
    // All four leave buttons share one handler, which stops a running copy before closing.
    for (ui::SpeedButton* close : {SpeedButton2, SButClose, SpeedButton6, SpeedButton5})
        close->OnClick = ui::Bind(this, &TBrannock::SButCloseClick);
}

// Joins a copy that is still running, so the copy thread has ended before the window's members go
// away.
TBrannock::~TBrannock() { StopCopying(); }

void TBrannock::PageFrame(ui::TabSheet* page, ui::Label*& header, ui::Label*& text, ui::Image*& picture,
                          const char* explanation) {
    header = Make<ui::Label>(page);
    header->SetAutoSize(false);
    header->SetAlign(ui::AlignMode::Top);
    header->SetHeight(57);
    header->SetAlignment(ui::HAlign::Center);
    header->SetLayout(ui::VAlign::Center);
    header->SetTransparent(false);
    header->SetColor(ui::kBtnFace);
    header->SetFont(ui::Font("宋体", 29, kHeaderColor, ui::kBold));
    header->SetCaption("安装Tarvelo");
    auto* line = Make<ui::Bevel>(page);
    line->SetBounds(0, 50, 546, 2);
    line->SetKind(ui::BevelShape::TopLine);
    text = Make<ui::Label>(page);
    text->SetAutoSize(false);
    text->SetWordWrap(true);
    text->SetBounds(8, 71, 217, 82);
    text->SetFont(ui::Font("宋体", 15, ui::kBlack));
    text->SetCaption(explanation);
    picture = Make<ui::Image>(page);
    picture->SetBounds(232, 72, 281, 185);
    picture->SetStretch(true);
    picture->SetCenter(true);
    picture->SetTransparent(true);
}

ui::SpeedButton* TBrannock::PageButton(ui::TabSheet* page, int left, const char* caption) {
    auto* b = Make<ui::SpeedButton>(page);
    b->SetBounds(left, 328, 106, 26);
    b->SetFont(ui::Font("宋体", 15, ui::kGreen));
    b->SetCaption(caption);
    return b;
}

void TBrannock::SetVisible(bool visible) {
    // The disc is looked for before the window appears: without it the message is all there is.
    if (visible && !Visible() && !probed_) {
        probed_ = true;
        SourceDir = ProbeDisc(DiscFileExists);
        if (SourceDir.empty()) {
            ui::ShowMessage(kNoDiscText);
            // Returns without making the window visible, so the message is all the user sees
            // before the application ends.
            ui::App().Terminate();
            return;
        }
    }
    ui::Form::SetVisible(visible);
}

void TBrannock::FormShow(ui::Object* /*sender*/) {
    shell::Shell& system = shell::System();
    const std::string windowsDir = system.WindowsDir();
    // The font goes to the Fonts folder of the Windows directory. SpeedButton4Click copies it only
    // when this file is not already there.
    FontTarget = windowsDir + "\\Fonts\\DFHGWPRN.TTF";
    edtPath->SetText(DefaultInstallDir(windowsDir));
    TabSheet1->Show();
    // SourceDir ends in a backslash, so the picture file names are appended directly.
    LoadPictures(SourceDir);
}

void TBrannock::LoadPictures(const std::string& folder) {
    const ui::Picture page = LoadDecoration(folder + kPagePictureFile);
    // One decoded picture is assigned to all three page images, so a failed load leaves all three
    // empty.
    for (ui::Image* image : {Image1, Image2, Image3}) image->Picture() = page;
    const ui::Picture go_on = LoadDecoration(folder + kGoOnGlyphFile);
    const ui::Picture leave = LoadDecoration(folder + kLeaveGlyphFile);
    for (ui::SpeedButton* b : {SButInstall, SpeedButton3, SpeedButton4}) b->Glyph() = go_on;
    for (ui::SpeedButton* b : {SButClose, SpeedButton6, SpeedButton5}) b->Glyph() = leave;
}

void TBrannock::SpeedButton1Click(ui::Object* /*sender*/) { TabSheet2->Show(); }

void TBrannock::SButselectClick(ui::Object* /*sender*/) {
    // The picker starts at the current folder only when that folder exists; otherwise it starts
    // with an empty folder.
    std::string folder = base::DirectoryExists(edtPath->Text()) ? edtPath->Text() : std::string();
    if (!ui::SelectDirectory("请选择一个搜索路径", "", folder)) return;
    // The chosen folder always gets a Sarnolet subfolder; for example, choosing D:\Apps shows
    // D:\Apps\Sarnolet.
    edtPath->SetText(PickedInstallDir(folder));
}

void TBrannock::SButInstallClick(ui::Object* /*sender*/) {
    // Hiding both buttons keeps a second copy from being started; the copy page's own buttons take
    // over.
    SButInstall->Hide();
    SButClose->Hide();
    InstallDir = edtPath->Text();
    TabSheet4->Show();

    // Each update crosses to the window's thread and is dropped once the window is closed.
    ui::Application* app = &ui::App();
    // The weak handle is checked on the window's thread before this is used, because the window
    // may be destroyed while posts are still queued.
    const ui::Weak<TBrannock> self(this);
    TSearchThread1::Reporter reporter;
    reporter.step = [this, app, self](const CopyStep& step) {
        app->Post([this, self, step] {
            if (!self || closed_) return;
            Label16->SetCaption(step.caption);
            ProgressBar1->SetPosition(step.position);
            if (step.enableButtons) {
                SpeedButton3->SetEnabled(true);
                SpeedButton6->SetEnabled(true);
            }
        });
    };
    reporter.finished = [this, app, self](bool stopped, const std::string& error) {
        // A stop is not posted to the page; the leave path that stopped the copy shows its own
        // message.
        if (stopped) return;
        app->Post([this, self, error] {
            if (!self || closed_) return;
            if (error.empty()) {
                // Whatever the count: a disc of fewer files must not leave the user stuck, nor
                // the bar short of its end.
                ProgressBar1->SetPosition(ProgressBar1->Max());
                SpeedButton3->SetEnabled(true);
                SpeedButton6->SetEnabled(true);
            } else {
                // A failure enables the leave button; the go-on button stays as the steps left it.
                SpeedButton6->SetEnabled(true);
                ui::ShowMessage(kCopyFailedText + error);
            }
        });
    };
    // Creating it starts the copy at once. Assigning over an earlier thread would stop and join
    // that thread, and the hidden install button keeps this to one run.
    SearchThread_ = std::make_unique<TSearchThread1>(SourceDir, InstallDir, std::move(reporter));
}

void TBrannock::SpeedButton3Click(ui::Object* /*sender*/) {
    // The last step needs the whole tree: the few files after the threshold are waited for.
    if (SearchThread_) SearchThread_->WaitFor();
    shell::System().Execute(this, "open", "SPCHAPI.EXE", "", SourceDir, shell::kShowNormal);
    TabSheet3->Show();
}

void TBrannock::SpeedButton4Click(ui::Object* /*sender*/) {
    shell::Shell& system = shell::System();
    // An existing font file is left as it is, and only the short sleep runs in place of the copy.
    if (base::FileExists(FontTarget))
        system.Sleep(10);
    else
        base::CopyFileByStream(SourceDir + "DFHGWPRN.TTF", FontTarget);
    // Built from the edit box rather than InstallDir; both hold the same text once copying has
    // started.
    const std::string target = edtPath->Text() + "\\Tarvelo.exe";
    CreateProgramMenuLink("\\Pelvanto系列", target);
    CreateDesktopLink(target, "Tarvelo");
    system.Sleep(10);
    // The record's link values are set by the two helpers above, so those helpers must run first.
    // The uninstaller checks these exact values.
    WriteInstallRecord(edtPath->Text() + "\\UEnregister.ini", edtPath->Text(), DesktopLinkPath, ProgramMenuDir);
    system.Sleep(100);
    system.Execute(this, "open", "MSTTS.EXE", "", SourceDir, shell::kShowNormal);
    system.Sleep(10);
    Close();
}

void TBrannock::CreateProgramMenuLink(const std::string& folderSuffix, const std::string& target) {
    const std::string folder = shell::System().ProgramsDir() + folderSuffix;
    base::ForceDirectories(folder);
    // Records the folder, not the link, as the menu entry. The uninstaller expects its last name
    // to be the menu folder's name.
    ProgramMenuDir = folder;
    shell::System().CreateLink(folder + "\\Tarvelo.lnk", target, base::ExtractFilePath(target));
}

void TBrannock::CreateDesktopLink(const std::string& target, const std::string& linkName) {
    const std::string path = shell::System().DesktopDir() + "\\" + linkName + ".lnk";
    // The full link path is recorded. The uninstaller accepts it only as Tarvelo.lnk directly in
    // the desktop folder.
    DesktopLinkPath = path;
    shell::System().CreateLink(path, target, base::ExtractFilePath(target));
}

bool TBrannock::StopCopying() {
    // There is nothing to stop before Install was clicked or after the body has ended. A false
    // result keeps the stopped message from showing.
    if (!SearchThread_ || SearchThread_->Finished()) return false;
    SearchThread_->Terminate();
    // Terminate takes effect only before the next file, so this waits out the file being copied.
    SearchThread_->WaitFor();
    return true;
}

void TBrannock::SButCloseClick(ui::Object* /*sender*/) {
    // Leaving while files are still copied: the file in hand is finished, the rest is not
    // started, and the user is told.
    if (StopCopying()) ui::ShowMessage(kCopyStoppedText);
    Close();
}

void TBrannock::FormClose(ui::Object* /*sender*/, ui::CloseAction& /*action*/) {
    // Set before stopping, so any step still queued on the window's thread is dropped.
    closed_ = true;
    StopCopying();
}
