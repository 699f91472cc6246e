// A form with every control kind the screens use, for the end-to-end tests of the Win32
// backend: the test drives it with the real keyboard and mouse and reads what it did from the
// log file named on the command line (one line per event) and from screenshots.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/FileStream.h"
#include "ui/Controls.h"

namespace {

std::string g_log_path;
std::string g_folder;

// Each call opens the log afresh in append mode and closes it on return, so every line is on disk
// as soon as the event has logged it. Binary mode keeps the bare "\n" without a carriage return
// being added.
void Log(const std::string& line) {
    std::ofstream out(g_log_path, std::ios::app | std::ios::binary);
    out << line << "\n";
}

// A 24-bit bottom-up BMP filled by `pixel(x, y)` (0x00RRGGBB).
template <class F>
void WriteBmp(const std::string& path, int w, int h, F pixel) {
    // Each BMP row is padded to a multiple of 4 bytes: a width of 40 gives 120 bytes, already
    // aligned, while a width of 41 would give 123, rounded up to 124.
    const int row = (w * 3 + 3) & ~3;
    // The 54 bytes are the 14-byte file header plus the 40-byte info header, so the 40 by 40
    // square comes to 54 + 120 * 40 = 4854 bytes.
    const int size = 54 + row * h;
    std::string b(static_cast<size_t>(size), '\0');
    // Writes v little-endian into four bytes starting at offset `at`.
    auto put32 = [&](int at, int v) {
        for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    // The pixel data starts right after both headers.
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    // A positive height marks the rows as stored bottom-up. Compression at offset 30 stays zero,
    // meaning uncompressed RGB.
    put32(22, h);
    // One colour plane at offset 26 and 24 bits per pixel at offset 28; both fields are two bytes
    // wide and their high bytes stay zero.
    b[26] = 1;
    b[28] = 24;
    put32(34, row * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // File row y holds picture row h - 1 - y, so pixel(x, 0) is the top row as seen on
            // screen.
            const int v = pixel(x, h - 1 - y);
            const size_t at = static_cast<size_t>(54 + y * row + x * 3);
            // The bytes of each pixel are stored blue, green, red.
            b[at] = static_cast<char>(v & 0xFF);
            b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
            b[at + 2] = static_cast<char>((v >> 16) & 0xFF);
        }
    // The temporary stream writes the whole buffer and closes at the end of this statement.
    std::ofstream(path, std::ios::binary) << b;
}

// Colours are 0x00RRGGBB, matching what WriteBmp expects. Magenta is the frame colour in both
// bitmaps, and Image1 is set transparent so its magenta lets the red shape through.
constexpr int kMagenta = 0xFF00FF, kGreen = 0x00C000, kGrey = 0x808080;

// A borderless green form with a white transparent label. FormShow creates it and parents it into
// Host1 on the demo form.
class TChildForm : public ui::Form {
public:
    ui::Label* Label1;
    TChildForm() {
        SetName("ChildForm");
        SetBorderStyle(ui::FormBorderStyle::None);
        SetWindowState(ui::WindowState::Maximized);
        SetColor(ui::Rgb(0, 160, 0));
        Label1 = Make<ui::Label>(this);
        Label1->SetCaption("子窗体");
        Label1->SetTransparent(true);
        Label1->Font().SetHeight(16);
        Label1->Font().SetColor(ui::kWhite);
        Label1->SetLeft(4);
        Label1->SetTop(4);
    }
};

class TDemoForm : public ui::Form {
public:
    ui::Panel* Panel1;
    ui::Shape* Shape1;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Shape* Shape2;
    ui::Image* Image1;
    ui::SpeedButton* SbGo;
    ui::SpeedButton* SbOff;
    ui::SpeedButton* SbBox;
    ui::SpeedButton* SbFail;
    ui::SpeedButton* SbQuit;
    ui::SpeedButton* SbFolder;
    ui::Edit* Edit1;
    ui::Memo* Memo1;
    ui::ComboBox* Combo1;
    ui::ListBox* List1;
    ui::CheckBox* Check1;
    ui::GroupBox* Group1;
    ui::RadioButton* Radio1;
    ui::RadioButton* Radio2;
    ui::ProgressBar* Progress1;
    ui::PageControl* Pages1;
    ui::TabSheet* Sheet1;
    ui::TabSheet* Sheet2;
    ui::Panel* SheetPanel;
    ui::RichEdit* Rich1;
    ui::Bevel* Bevel1;
    ui::Panel* Host1;
    ui::Panel* DropTarget;
    ui::Image* Knob;
    ui::Label* Wrapped;
    ui::Timer* Timer1;
    TChildForm* Child = nullptr;
    // Counts Timer1 events; only the third one logs "ticks 3".
    int ticks = 0;
    // True only while SbBoxClick's message box is up. Timer ticks that arrive during that modal
    // wait therefore log "tick in box".
    bool in_box = false;

    TDemoForm() {
        SetName("DemoForm");
        SetCaption("tv-demo");
        SetBorderStyle(ui::FormBorderStyle::None);
        SetBounds(0, 0, 800, 600);
        SetColor(ui::Rgb(200, 200, 200));
        Font().SetName("宋体");
        Font().SetHeight(13);

        Panel1 = Make<ui::Panel>(this);
        Panel1->SetBounds(10, 10, 300, 200);
        Panel1->SetColor(ui::Rgb(0, 0, 160));
        Panel1->SetBevelOuter(ui::BevelCut::Lowered);
        Shape1 = Make<ui::Shape>(Panel1);
        Shape1->SetBounds(10, 10, 140, 60);
        Shape1->SetBrushColor(ui::Rgb(255, 0, 0));
        Shape1->SetPenColor(ui::Rgb(255, 0, 0));
        Label1 = Make<ui::Label>(Panel1);  // transparent over the red shape
        Label1->SetTransparent(true);
        Label1->SetAutoSize(false);
        Label1->SetBounds(14, 14, 130, 50);
        Label1->Font().SetHeight(16);
        Label1->Font().SetStyle(ui::kBold);
        Label1->Font().SetColor(ui::kWhite);
        Label1->SetCaption("Tx");
        Label2 = Make<ui::Label>(Panel1);  // opaque: its own colour
        Label2->SetAutoSize(false);
        Label2->SetBounds(10, 80, 140, 30);
        Label2->SetColor(ui::Rgb(255, 255, 0));
        Label2->SetCaption("不透明");
        Label2->Font().SetHeight(16);
        Shape2 = Make<ui::Shape>(Panel1);
        Shape2->SetBounds(170, 10, 100, 100);
        Shape2->SetBrushColor(ui::Rgb(255, 0, 0));
        Shape2->SetPenColor(ui::Rgb(255, 0, 0));
        Image1 = Make<ui::Image>(Panel1);  // magenta border transparent: the red shows through
        Image1->SetBounds(180, 20, 40, 40);
        Image1->SetTransparent(true);
        // The bitmap file was written by main before this form is constructed, so it already
        // exists here.
        Image1->Picture().LoadFromFile(g_folder + "\\square.bmp");
        Wrapped = Make<ui::Label>(Panel1);
        Wrapped->SetWordWrap(true);
        Wrapped->SetAutoSize(false);
        Wrapped->SetBounds(10, 120, 280, 70);
        Wrapped->SetTransparent(true);
        Wrapped->Font().SetHeight(15);
        Wrapped->Font().SetColor(ui::Rgb(0, 255, 255));
        Wrapped->SetCaption("使用注意事项：要大声跟读,要让鼠标点击真实反映判断,不要停滞不前,不要做笔记等。");

        SbGo = Make<ui::SpeedButton>(this);
        SbGo->SetBounds(320, 10, 110, 30);
        SbGo->SetFlat(true);
        SbGo->SetCaption("&Go");
        // glyph.bmp is 40 pixels wide and holds two 20-pixel cells side by side, the green one on
        // the left and the grey one on the right.
        SbGo->SetNumGlyphs(2);
        SbGo->Glyph().LoadFromFile(g_folder + "\\glyph.bmp");
        SbGo->SetHint("Go hint");
        SbGo->SetShowHint(true);
        SbGo->Font().SetColor(ui::Rgb(0, 128, 0));
        SbGo->OnClick = [](ui::Object*) { Log("click go"); };
        SbOff = Make<ui::SpeedButton>(this);
        SbOff->SetBounds(440, 10, 110, 30);
        SbOff->SetFlat(true);
        SbOff->SetCaption("Off");
        SbOff->SetNumGlyphs(2);
        SbOff->Glyph().LoadFromFile(g_folder + "\\glyph.bmp");
        // Disabled and given no OnClick, so a click on it leaves no line in the log.
        SbOff->SetEnabled(false);
        SbBox = Make<ui::SpeedButton>(this);
        SbBox->SetBounds(560, 10, 110, 30);
        SbBox->SetFlat(true);
        SbBox->SetCaption("消息(&B)");
        SbBox->OnClick = ui::Bind(this, &TDemoForm::SbBoxClick);
        SbFail = Make<ui::SpeedButton>(this);
        SbFail->SetBounds(680, 10, 110, 30);
        SbFail->SetFlat(true);
        SbFail->SetCaption("&Error");
        // The handler throws out of a click event, which shows what the backend does with an
        // exception that escapes an event.
        SbFail->OnClick = [](ui::Object*) { throw std::runtime_error("boom"); };
        SbQuit = Make<ui::SpeedButton>(this);
        SbQuit->SetBounds(680, 440, 110, 30);
        SbQuit->SetCaption("&Quit");
        SbQuit->OnClick = [this](ui::Object*) { SetFocus(); };  // Esc then reaches the form
        SbFolder = Make<ui::SpeedButton>(this);
        SbFolder->SetBounds(560, 440, 110, 30);
        SbFolder->SetCaption("&Folder");
        SbFolder->OnClick = [](ui::Object*) {
            // This is the starting folder; SelectDirectory rewrites it when it returns true.
            // Cancelling makes it return false, which logs "folder none".
            std::string folder = "C:\\windows";
            if (ui::SelectDirectory("选择文件夹", "", folder))
                Log("folder " + folder);
            else
                Log("folder none");
        };

        Edit1 = Make<ui::Edit>(this);
        Edit1->SetBounds(320, 50, 200, 21);
        Edit1->SetColor(ui::Rgb(0, 128, 128));
        Edit1->Font().SetColor(ui::Rgb(0, 0, 255));
        Edit1->Font().SetHeight(17);
        Edit1->OnKeyDown = ui::Bind(this, &TDemoForm::Edit1KeyDown);
        // Setting key to 0 drops the Return character at the key-press step. Edit1KeyDown has
        // already logged "enter" with the text on key down.
        Edit1->OnKeyPress = [](ui::Object*, char& key) {
            if (key == '\r') key = 0;
        };
        Memo1 = Make<ui::Memo>(this);
        Memo1->SetBounds(320, 80, 200, 60);
        Memo1->Lines().Add("第一行");
        Memo1->Lines().Add("second line");
        Combo1 = Make<ui::ComboBox>(this);
        Combo1->SetBounds(320, 150, 200, 21);
        for (const char* s : {"apple", "banana", "cherry"}) Combo1->Items().Add(s);
        Combo1->SetDropDownCount(5);
        // Index 1 selects "banana".
        Combo1->SetItemIndex(1);
        List1 = Make<ui::ListBox>(this);
        List1->SetBounds(530, 50, 260, 120);
        List1->SetColumns(2);
        // The list is owner-drawn with a fixed item height of 20 and spread over two columns, so
        // its seven items wrap into a second column.
        List1->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
        List1->SetItemHeight(20);
        for (const char* s : {"初中词汇", "高中词汇", "四级词汇", "六级词汇", "考研词汇", "托福词汇", "雅思词汇"})
            List1->Items().Add(s);
        // Logs the zero-based index of the clicked item.
        List1->OnClick = [this](ui::Object*) { Log("list " + std::to_string(List1->ItemIndex())); };
        Check1 = Make<ui::CheckBox>(this);
        Check1->SetBounds(320, 180, 150, 20);
        Check1->SetCaption("显示音标");
        Check1->OnClick = [this](ui::Object*) { Log(std::string("check ") + (Check1->Checked() ? "on" : "off")); };
        Group1 = Make<ui::GroupBox>(this);
        Group1->SetBounds(320, 210, 200, 80);
        Group1->SetCaption("内容选项");
        Radio1 = Make<ui::RadioButton>(Group1);
        Radio1->SetBounds(10, 20, 150, 20);
        Radio1->SetCaption("学习新词");
        Radio1->SetChecked(true);
        Radio2 = Make<ui::RadioButton>(Group1);
        Radio2->SetBounds(10, 45, 150, 20);
        Radio2->SetCaption("复习单词");
        Progress1 = Make<ui::ProgressBar>(this);
        Progress1->SetBounds(530, 180, 260, 17);
        Progress1->SetPosition(60);
        Pages1 = Make<ui::PageControl>(this);
        Pages1->SetBounds(530, 210, 260, 80);
        // The sheets are created without a parent and joined to Pages1 through SetPageControl.
        // Their tabs are hidden, so only the active sheet shows: Sheet2 with its orange panel.
        Sheet1 = Make<ui::TabSheet>();
        Sheet1->SetPageControl(Pages1);
        Sheet1->SetTabVisible(false);
        Sheet2 = Make<ui::TabSheet>();
        Sheet2->SetPageControl(Pages1);
        Sheet2->SetTabVisible(false);
        SheetPanel = Make<ui::Panel>(Sheet2);
        SheetPanel->SetAlign(ui::AlignMode::Client);
        SheetPanel->SetColor(ui::Rgb(255, 128, 0));
        Pages1->SetActivePage(Sheet2);
        Rich1 = Make<ui::RichEdit>(this);
        Rich1->SetBounds(10, 220, 300, 70);
        Rich1->SetColor(ui::Rgb(255, 250, 217));
        Rich1->SetText("plain ");
        // Offset 6 is just after "plain ". The attributes set next apply to the text inserted at
        // the caret, so "红色" comes out red and bold.
        Rich1->SetSelStart(6);
        Rich1->SelAttributes().SetColor(ui::kRed);
        Rich1->SelAttributes().SetStyle(ui::kBold);
        Rich1->SetSelText("红色");
        Bevel1 = Make<ui::Bevel>(this);
        Bevel1->SetBounds(10, 300, 780, 2);
        Bevel1->SetKind(ui::BevelShape::TopLine);

        Host1 = Make<ui::Panel>(this);
        Host1->SetBounds(10, 310, 200, 120);
        Host1->SetBevelOuter(ui::BevelCut::None);
        DropTarget = Make<ui::Panel>(this);
        DropTarget->SetBounds(300, 310, 200, 120);
        DropTarget->SetColor(ui::Rgb(90, 90, 90));
        // Any dragged source is accepted here, which lets OnDragDrop fire and log the drop point.
        DropTarget->OnDragOver = [](ui::Object*, ui::Object*, int, int, bool& accept) { accept = true; };
        DropTarget->OnDragDrop = [](ui::Object*, ui::Object*, int x, int y) {
            Log("drop " + std::to_string(x) + " " + std::to_string(y));
        };
        Knob = Make<ui::Image>(this);
        Knob->SetBounds(230, 340, 40, 40);
        Knob->Picture().LoadFromFile(g_folder + "\\square.bmp");
        // With automatic drag, pressing the mouse on Knob starts a drag. OnEndDrag then logs
        // whether the drag ended over DropTarget, over nothing, or over another control.
        Knob->SetDragMode(ui::DragMode::Automatic);
        Knob->OnEndDrag = [this](ui::Object*, ui::Object* target, int, int) {
            Log(std::string("enddrag ") + (target == DropTarget ? "target" : target == nullptr ? "none" : "other"));
        };

        Timer1 = Make<ui::Timer>();
        // Ticks every 100 ms.
        Timer1->SetInterval(100);
        Timer1->OnTimer = ui::Bind(this, &TDemoForm::Timer1Timer);
        OnShow = ui::Bind(this, &TDemoForm::FormShow);
        OnKeyDown = ui::Bind(this, &TDemoForm::FormKeyDown);
        // Logs each close request and leaves the flag as it came, so the close goes ahead.
        OnCloseQuery = [](ui::Object*, bool&) { Log("closequery"); };
    }

    void FormShow(ui::Object*) {
        // The child form is made only once the demo form is shown, and it is hosted inside Host1.
        Child = ui::App().CreateForm<TChildForm>();
        Child->SetParent(Host1);
        Child->Show();
        // Edit1 takes the initial focus, so keys typed first land in it.
        Edit1->SetFocus();
        // Work posted from a detached thread is handed back through App().Post. Logging "posted"
        // shows that a cross-thread post reached the user-interface loop.
        std::thread([] { ui::App().Post([] { Log("posted"); }); }).detach();
        Log("shown");
    }
    void Timer1Timer(ui::Object*) {
        ++ticks;
        if (in_box) Log("tick in box");
        if (ticks == 3) Log("ticks 3");
    }
    void Edit1KeyDown(ui::Object*, ui::KeyCode& key, ui::ShiftState) {
        if (key == ui::kKeyReturn) Log("enter " + Edit1->Text());
        if (key == ui::kKeyEscape) Log("esc in edit");
    }
    void FormKeyDown(ui::Object*, ui::KeyCode& key, ui::ShiftState) {
        if (key == ui::kKeyEscape) Close();
    }
    void SbBoxClick(ui::Object*) {
        in_box = true;
        // The message box is modal: in_box is set before it and cleared after it, and the button's
        // result is logged as "box N".
        int r = ui::MessageBox("消息正文", "消息", ui::kMbOkCancel);
        in_box = false;
        Log("box " + std::to_string(r));
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The program needs both the log path and the work folder; without them it exits with code 2.
    if (argc < 3) {
        std::fprintf(stderr, "usage: demo_controls <log file> <work folder>\n");
        return 2;
    }
    g_log_path = argv[1];
    g_folder = argv[2];
    // A 40 by 40 magenta square with a green 20 by 20 centre covering x and y from 10 through 29.
    WriteBmp(g_folder + "\\square.bmp", 40, 40, [](int x, int y) {
        return (x >= 10 && x < 30 && y >= 10 && y < 30) ? kGreen : kMagenta;
    });
    // Each 20-pixel cell has a 2-pixel magenta frame around a 16 by 16 inside, green in the left
    // cell and grey in the right.
    WriteBmp(g_folder + "\\glyph.bmp", 40, 20, [](int x, int y) {
        if (x % 20 < 2 || x % 20 >= 18 || y < 2 || y >= 18) return kMagenta;
        return x < 20 ? kGreen : kGrey;
    });
    ui::Application app;
    app.SetTitle(" Demo");
    app.CreateForm<TDemoForm>();
    app.Run();
    // This line is logged only after Run returns, so the test can tell that the program left its
    // message loop and did not die inside it.
    Log("ended");
    return 0;
}
