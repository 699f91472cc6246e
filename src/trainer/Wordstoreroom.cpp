#include "trainer/Wordstoreroom.h"

#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Gbk.h"
#include "base/Path.h"
#include "base/StringList.h"
#include "trainer/ListFile.h"
#include "trainer/StudyState.h"
#include "trainer/wordUnit1.h"

namespace {

const char* const kMissingListText = "您的数据库文件不存在，\r\n   你可按”清空我的词库“恢复一个新词库";
const char* const kBadBankNameText =
    "词库名称不能含有 \\ / : 或 .. ，\r\n请在列表中选择一个词库。";

}  // namespace

bool IsPlainBankName(const std::string& name) {
    if (name.find("..") != std::string::npos) return false;  // dots are single bytes in GBK
    for (size_t i = 0; i < name.size(); i += base::GbkCharLength(name, i)) {
        if (base::GbkCharLength(name, i) != 1) continue;
        char c = name[i];
        if (c == '\\' || c == '/' || c == ':') return false;
    }
    // "NUL" would read the device as an empty bank.
    return !base::IsReservedDeviceName(name + ".dst");
}

TWordstoreroom1::TWordstoreroom1() {
    SetName("Wordstoreroom1");
    SetCaption("词库设置");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetBounds(0, 0, 640, 480);
    SetColor(ui::kTeal);
    SetFont(ui::Font("宋体", 15));

    Panel3 = Make<ui::Panel>(this);
    Panel3->SetAlign(ui::AlignMode::Top);
    Panel3->SetHeight(49);
    Panel3->SetBevelOuter(ui::BevelCut::None);
    auto heading = [this](int left, ui::Color color) {
        auto* l = Make<ui::Label>(Panel3);
        l->SetBounds(left, 12, 240, 23);
        l->SetTransparent(true);
        l->SetFont(ui::Font("宋体", 23, color, ui::kBold));
        l->SetCaption("选择您需要的词库");
        return l;
    };
    Label2 = heading(17, ui::kRed);
    Label1 = heading(16, ui::kBlack);  // made last: drawn over the red one

    Panel2 = Make<ui::Panel>(this);
    Panel2->SetAlign(ui::AlignMode::Bottom);
    Panel2->SetHeight(40);
    Panel2->SetBevelOuter(ui::BevelCut::None);
    Label3 = Make<ui::Label>(Panel2);
    Label3->SetBounds(16, 13, 80, 15);
    Label3->SetCaption("词库名称：");
    Edit1 = Make<ui::Edit>(Panel2);
    Edit1->SetBounds(96, 9, 200, 23);
    Edit1->SetText("");
    auto button = [this](const char* caption, int left) {
        auto* b = Make<ui::SpeedButton>(Panel2);
        b->SetBounds(left, 6, 90, 28);
        b->SetFlat(true);
        b->SetCaption(caption);
        return b;
    };
    gomywordbook = button("加到词库", 316);
    newMywordbook = button("清空词库", 416);
    Formclose1 = button("关  闭", 516);

    ListBox1 = Make<ui::ListBox>(this);
    ListBox1->SetAlign(ui::AlignMode::Client);
    ListBox1->SetColumns(2);
    // Rows of a fixed 20 px, each name on one line 2 px from the left: drawn by the list itself.
    ListBox1->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
    ListBox1->SetItemHeight(20);

    ListBox1->OnClick = ui::Bind(this, &TWordstoreroom1::ListBox1Click);
    gomywordbook->OnClick = ui::Bind(this, &TWordstoreroom1::gomywordbookClick);
    newMywordbook->OnClick = ui::Bind(this, &TWordstoreroom1::newMywordbookClick);
    Formclose1->OnClick = ui::Bind(this, &TWordstoreroom1::Formclose1Click);
    OnShow = ui::Bind(this, &TWordstoreroom1::FormShow);
}

void TWordstoreroom1::FormShow(ui::Object* /*sender*/) {
    // Read whole first: a list that cannot be read leaves the rows as they were.
    base::StringList banks;
    banks.LoadFromFile(AppDir + "Ebook.txt");
    ListBox1->Items() = std::move(banks);
}

void TWordstoreroom1::ListBox1Click(ui::Object* /*sender*/) {
    Edit1->SetText(ListBox1->Items().Get(ListBox1->ItemIndex()));
}

void TWordstoreroom1::gomywordbookClick(ui::Object* /*sender*/) {
    const std::string name = Edit1->Text();
    // The name becomes part of a path: it must not reach outside Worddata nor name a device.
    if (!IsPlainBankName(name)) {
        ui::ShowMessage(kBadBankNameText);
        return;
    }
    base::FileStream bank(AppDir + "Worddata\\" + name + ".dst", base::FileStream::OpenRead);
    const std::string target = AppDir + LearnerName + "\\" + LearnerName + "1.bm";
    if (!base::FileExists(target)) ui::ShowMessage(kMissingListText);
    std::string bytes(static_cast<size_t>(bank.Size()), '\0');
    if (!bytes.empty()) bank.ReadBuffer(bytes.data(), bytes.size());
    bank.Close();
    base::StringList lines;
    lines.SetText(bytes);
    base::StringList entries;
    for (const std::string& line : lines.Items())
        if (!line.empty()) entries.Add(line);
    // Written beside and then put in place, as the save does: a failure keeps the old list file.
    SaveListFile(entries, target);
    WordForm1->MYSBt1Click(WordForm1);
    Close();
}

void TWordstoreroom1::newMywordbookClick(ui::Object* /*sender*/) {
    base::FileStream file(AppDir + LearnerName + "\\" + LearnerName + ".bm", base::FileStream::Create);
    file.Write("0\r\n0\r\n0\r\n0\r\n10\r\n");
}

void TWordstoreroom1::Formclose1Click(ui::Object* /*sender*/) { Close(); }
