#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../base/TempFolder.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "setup/brannock/Unit1.h"
#include "shell/FakeShell.h"
#include "ui/headless/Host.h"

// The installer's window under the headless backend with a recording shell, on a temporary disc
// folder (SourceDir) and install folder.
class InstallerTest : public ::testing::Test {
protected:
    InstallerTest() : scope(fake) {
        SourceDir.clear();
        InstallDir.clear();
        FontTarget.clear();
        DesktopLinkPath.clear();
        ProgramMenuDir.clear();
        saved_probe_ = DiscFileExists;
        // The disc is "on F"; the tests then point SourceDir at their own folder.
        DiscFileExists = [](const std::string& path) { return path == "F:\\KIRDOVE\\Sarnolet\\Tarvelo.exe"; };
        base::CreateDir(folder / "disc");
        base::CreateDir(folder / "WIN");
        base::CreateDir(folder / "WIN\\Fonts");
        fake.windows_dir = folder / "WIN";
        fake.programs_dir = folder / "Programs";
        fake.desktop_dir = folder / "Desktop";
        base::CreateDir(fake.programs_dir);
        base::CreateDir(fake.desktop_dir);
    }
    ~InstallerTest() override { DiscFileExists = saved_probe_; }

    std::string Disc() const { return folder / "disc\\"; }
    void DiscFile(const std::string& name, const std::string& bytes) const { base::WriteFileBytes(Disc() + name, bytes); }

    // The program block and the show; then the disc is the test's folder.
    void Start() {
        CreateBrannockWindow();
        Brannock->Show();
        SourceDir = Disc();
    }
    void CreateBrannockWindow() {
        app.SetTitle(" Tarvelo 安装程序");
        Brannock = app.CreateForm<TBrannock>();
    }
    // From the agreement into the copy page with this install folder, and the copying done.
    void CopyInto(const std::string& installDir) {
        Brannock->SpeedButton1->Click();
        Brannock->edtPath->SetText(installDir);
        Brannock->SButInstall->Click();
        Brannock->SearchThread()->WaitFor();
        host.RunPosted();
    }

    base_test::TempFolder folder;
    shell::FakeShell fake;
    shell::ShellScope scope;
    ui::Application app;
    ui::headless::Host& host = ui::headless::Host::Get();

private:
    std::function<bool(const std::string&)> saved_probe_;
};
