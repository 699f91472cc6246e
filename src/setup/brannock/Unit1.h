#pragma once
#include <functional>
#include <memory>
#include <string>

#include "setup/brannock/SrchU.h"
#include "ui/Controls.h"

// The installer's window: the agreement, the install folder, the copying and the last step, on
// four pages that only the handlers switch, always forward.
class TBrannock : public ui::Form {
public:
    TBrannock();
    ~TBrannock() override;

    ui::PageControl* PageControl1;

    // Agreement page.
    ui::TabSheet* TabSheet1;
    ui::Label* Label5;
    ui::Label* Label6;
    ui::Memo* Memo1;
    ui::Label* Label7;
    ui::SpeedButton* SpeedButton1;  // "接受协议"
    ui::SpeedButton* SpeedButton2;  // "退出安装"

    // Folder page.
    ui::TabSheet* TabSheet2;
    ui::Label* Label1;
    ui::Label* Label4;
    ui::Image* Image1;
    ui::Label* Label3;
    ui::Edit* edtPath;
    ui::SpeedButton* SButselect;
    ui::SpeedButton* SButInstall;
    ui::SpeedButton* SButClose;

    // Copy page.
    ui::TabSheet* TabSheet4;
    ui::Label* Label13;
    ui::Label* Label14;
    ui::Image* Image3;
    ui::Label* Label16;
    ui::ProgressBar* ProgressBar1;
    ui::SpeedButton* SpeedButton3;  // "继续安装"
    ui::SpeedButton* SpeedButton6;  // "退出安装"

    // Speech and font page.
    ui::TabSheet* TabSheet3;
    ui::Label* Label9;
    ui::Label* Label10;
    ui::Image* Image2;
    ui::CheckBox* CheckBox1;
    ui::CheckBox* CheckBox2;
    ui::SpeedButton* SpeedButton4;  // "继续安装"
    ui::SpeedButton* SpeedButton5;  // "退出安装"

    // Showing the window probes the disc first (FormShow follows only when the disc is there).
    void SetVisible(bool visible) override;

    void FormShow(ui::Object* sender);
    void SpeedButton1Click(ui::Object* sender);
    void SButselectClick(ui::Object* sender);
    void SButInstallClick(ui::Object* sender);
    void SpeedButton3Click(ui::Object* sender);
    void SpeedButton4Click(ui::Object* sender);
    void SButCloseClick(ui::Object* sender);
    void FormClose(ui::Object* sender, ui::CloseAction& action);

    TSearchThread1* SearchThread() const { return SearchThread_.get(); }

    // The pictures of the folder, copy and speech pages from the disc folder (with its trailing
    // backslash): the JPEG beside the explanation, and the small pictures of the page buttons
    // (a check mark to go on, a cross to leave). A missing or unreadable file leaves its
    // controls without a picture.
    void LoadPictures(const std::string& folder);

private:
    // The page frame the folder, copy and speech pages share: header, explanation, picture.
    void PageFrame(ui::TabSheet* page, ui::Label*& header, ui::Label*& text, ui::Image*& picture,
                   const char* explanation);
    ui::SpeedButton* PageButton(ui::TabSheet* page, int left, const char* caption);
    // Stops the copying between files and waits for it; true when it was still copying.
    bool StopCopying();
    void CreateProgramMenuLink(const std::string& folderSuffix, const std::string& target);
    void CreateDesktopLink(const std::string& target, const std::string& linkName);

    std::unique_ptr<TSearchThread1> SearchThread_;
    bool probed_ = false;
    // The copy thread's posted updates are dropped once the window is closed (or gone).
    bool closed_ = false;
};

extern ui::Weak<TBrannock> Brannock;

extern std::string SourceDir;
extern std::string InstallDir;
extern std::string FontTarget;
extern std::string DesktopLinkPath;
extern std::string ProgramMenuDir;

// The file test of the disc probe; the real file system unless a test puts in its own.
extern std::function<bool(const std::string& path)> DiscFileExists;

// The rules of the window, apart so that they can be checked directly.
// The disc folder on the highest of the drives C to L that holds it; empty when none does.
std::string ProbeDisc(const std::function<bool(const std::string& path)>& exists);
// Everything up to and including the first ":", empty when there is none.
std::string DrivePart(const std::string& path);
// The default install folder for a Windows directory.
std::string DefaultInstallDir(const std::string& windowsDir);
// The install folder for a folder chosen in the picker.
std::string PickedInstallDir(const std::string& chosen);
// The three keys of the install record, written one by one into what the file already holds.
void WriteInstallRecord(const std::string& recordPath, const std::string& installDir,
                        const std::string& desktopLink, const std::string& programMenuDir);

// The pictures' files in the disc folder.
extern const char* const kPagePictureFile;
extern const char* const kGoOnGlyphFile;
extern const char* const kLeaveGlyphFile;
extern const char* const kNoDiscText;
extern const char* const kCopyFailedText;
extern const char* const kCopyStoppedText;
// The end-user agreement shown on the first page.
extern const char* const kAgreementText;
