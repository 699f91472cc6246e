/*
 * Runs the sign-in screen: a video plays in Panel1 while the name field is read-only and the three
 * buttons are hidden. Unlock opens the screen when the player's notification arrives, or at once
 * when the video cannot be opened or played. A returning learner is recognised by an existing
 * first list file; a new one gets a folder named after them holding three empty list files. Either
 * way signed_in_ is set before closing, and FormClose clears LearnerName on any other way out. So
 * once the screen is gone, a non-empty LearnerName is the usable name of a signed-in learner.
 */
#include "trainer/wordfriend2.h"

#include "base/DateTime.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "trainer/LearnerName.h"
#include "trainer/StudyState.h"

const char* const kUnknownLearnerText =
    "欢迎您和我学英语，\r\n\r\n    在我的印象中没有见过您的名字。 \r\n\r\n    做个新朋友吧！";
const char* const kNameTakenText = "您和我的老朋友同名。\r\n\r\n    这样不行，你得另起一个名字!  \r\n\r\n    谢谢！";

Twordfriend::Twordfriend() {
    SetName("wordfriend");
    SetCaption("欢迎你来学单词");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetBounds(0, 0, 640, 480);
    SetColor(ui::kBlack);

    Panel1 = Make<ui::Panel>(this);
    Panel1->SetBounds(0, 0, 400, 420);
    Panel1->SetBevelOuter(ui::BevelCut::None);
    Panel1->SetColor(ui::kBlack);

    Label1 = Make<ui::Label>(Panel1);
    Label1->SetBounds(50, 318, 96, 16);
    Label1->SetTransparent(true);
    Label1->SetFont(ui::Font("宋体", 16, ui::kGreen, ui::kBold));
    Label1->SetCaption("您名称是： ");
    Edit1 = Make<ui::Edit>(Panel1);
    Edit1->SetBounds(150, 314, 200, 22);
    Edit1->SetBorderStyle(ui::BorderStyle::None);
    Edit1->SetColor(ui::kTeal);
    Edit1->SetFont(ui::Font("宋体", 17, ui::kBlue));

    auto button = [this](const char* caption, int left) {
        auto* b = Make<ui::SpeedButton>(Panel1);
        b->SetBounds(left, 350, 90, 28);
        b->SetFlat(true);
        b->SetFont(ui::Font("宋体", 15, ui::kGreen, ui::kBold));
        b->SetCaption(caption);
        // The buttons stay hidden until Unlock, so no choice can be made while the video plays.
        b->SetVisible(false);
        return b;
    };
    SbOpen1 = button("开始学习", 55);
    SBfriend = button("新朋友请", 155);
    SBclose = button("再  见 !", 255);

    Label2 = Make<ui::Label>(Panel1);
    Label2->SetAutoSize(false);
    Label2->SetBounds(0, 396, 400, 18);
    Label2->SetAlignment(ui::HAlign::Center);
    Label2->SetTransparent(false);
    Label2->SetColor(ui::kBlack);
    Label2->SetFont(ui::Font("宋体", 16, ui::kGreen));
    Label2->SetCaption("");

    LabAdvert = Make<ui::Label>(this);
    LabAdvert->SetAutoSize(false);
    LabAdvert->SetWordWrap(true);
    LabAdvert->SetTransparent(true);
    LabAdvert->SetBounds(45, 420, 549, 50);
    LabAdvert->SetFont(ui::Font("宋体", 15, ui::Rgb(0, 102, 102)));
    LabAdvert->SetCaption(
        "使用注意事项：要大声跟读,要让鼠标点击真实反映判断,不要停滞不前,不要做笔记等，不要一心两用，"
        "要坚持每天学习两次。不达目的不罢休。 ");

    MyPlayer1 = Make<media::MediaPlayer>();
    MyPlayer1->SetName("MyPlayer1");
    MyPlayer1->SetFileName("mivu.avi");  // from the current folder, not the program folder
    MyPlayer1->SetDisplay(Panel1);
    MyPlayer1->OnNotify = ui::Bind(this, &Twordfriend::MyPlayer1Notify);

    SbOpen1->OnClick = ui::Bind(this, &Twordfriend::SbOpen1Click);
    SBfriend->OnClick = ui::Bind(this, &Twordfriend::SBfriendClick);
    SBclose->OnClick = ui::Bind(this, &Twordfriend::SBcloseClick);
    Edit1->OnKeyDown = ui::Bind(this, &Twordfriend::Edit1KeyDown);
    Edit1->OnKeyPress = ui::Bind(this, &Twordfriend::Edit1KeyPress);
    OnShow = ui::Bind(this, &Twordfriend::FormShow);
    OnResize = ui::Bind(this, &Twordfriend::FormResize);
    OnClose = ui::Bind(this, &Twordfriend::FormClose);
    // Placed for the screen already, in case showing does not change the size.
    FormResize(this);

    // video_open_ is set only when Open succeeds; FormShow uses it to choose between playing and
    // unlocking at once.
    try {
        MyPlayer1->Open();
        video_open_ = true;
    } catch (const media::MediaError&) {
        // The learner signs in without the video (the show unlocks at once).
    }
}

void Twordfriend::FormShow(ui::Object* /*sender*/) {
    // Edit1KeyDown tests this flag, so pressing Enter before Unlock does nothing.
    Edit1->SetReadOnly(true);
    if (video_open_) {
        // A Play that throws falls through to Unlock like a video that never opened; a successful
        // Play returns and waits for the notification.
        try {
            MyPlayer1->Play();
            return;
        } catch (const media::MediaError&) {
        }
    }
    Unlock();
}

// Every notification unlocks; a repeat call only shows the same buttons again and rewrites the
// date line.
void Twordfriend::MyPlayer1Notify(ui::Object* /*sender*/) { Unlock(); }

void Twordfriend::Unlock() {
    SbOpen1->Show();
    SBfriend->Show();
    SBclose->Show();
    Edit1->SetReadOnly(false);
    Label2->SetCaption(base::FormatDateTime("\" 日期/时间：\" dddddd,  ddd,  hh:mm AM/PM", base::Now()));
}

// LearnerName is taken before the checks, so an empty field leaves it empty and returns false
// without a message.
bool Twordfriend::TakeName() {
    LearnerName = Edit1->Text();
    if (LearnerName.empty()) return false;
    if (!IsUsableLearnerName(LearnerName)) {
        // Never left holding a name that could reach outside the program folder.
        LearnerName.clear();
        ui::ShowMessage(kUnusableNameText);
        return false;
    }
    return true;
}

void Twordfriend::SbOpen1Click(ui::Object* /*sender*/) {
    if (!TakeName()) return;
    // Only an existing first list file counts as a known learner; any other name gets the welcome
    // message and the screen stays open.
    if (base::FileExists(AppDir + LearnerName + "\\" + LearnerName + "1.bm")) {
        ReturningLearner = true;
        signed_in_ = true;
        Close();
    } else {
        ui::ShowMessage(kUnknownLearnerText);
    }
}

void Twordfriend::SBfriendClick(ui::Object* /*sender*/) {
    if (!TakeName()) return;
    const std::string folder = AppDir + LearnerName;
    const std::string stem = folder + "\\" + LearnerName;
    // This check comes before anything is created, so an existing learner's lists are never
    // replaced by empty files.
    if (base::FileExists(stem + "1.bm")) {
        ui::ShowMessage(kNameTakenText);
        return;
    }
    // On failure, base::Error carries the system's error text, and signed_in_ stays false.
    if (!base::CreateDir(folder))
        throw base::Error("Cannot create folder \"" + folder + "\". " + base::LastSystemErrorText());
    // Three empty list files, so the first load finds every file it reads.
    for (const char* list : {"1.bm", "2.bm", "3.bm"}) base::WriteFileBytes(stem + list, std::string());
    signed_in_ = true;
    Close();
}

void Twordfriend::SBcloseClick(ui::Object* /*sender*/) {
    LearnerName.clear();
    Close();
}

void Twordfriend::Edit1KeyDown(ui::Object* /*sender*/, ui::KeyCode& key, ui::ShiftState /*shift*/) {
    if (key == ui::kKeyReturn && !Edit1->ReadOnly()) SbOpen1Click(SbOpen1);
}

void Twordfriend::Edit1KeyPress(ui::Object* /*sender*/, char& key) {
    // No beep for Enter.
    if (key == '\r') key = 0;
}

void Twordfriend::FormResize(ui::Object* /*sender*/) {
    // Placement follows the screen size, not the form's. On a 1024×768 screen, Panel1 (400 wide)
    // goes to left 307, and LabAdvert (549×50) to left 227 and top 708.
    const int width = ui::Screen::Width(), height = ui::Screen::Height();
    Panel1->SetLeft((width - Panel1->Width()) / 2 - 5);
    LabAdvert->SetTop(height - LabAdvert->Height() - 10);
    LabAdvert->SetLeft((width - LabAdvert->Width()) / 2 - 10);
}

void Twordfriend::FormClose(ui::Object* /*sender*/, ui::CloseAction& action) {
    // Closed by the system (Alt+F4) rather than by one of the buttons: as "再  见 !", so a refused
    // name typed before is not taken for a learner.
    if (!signed_in_) LearnerName.clear();
    // Free: the sign-in screen is destroyed once closed, whichever way it was closed.
    action = ui::CloseAction::Free;
}
