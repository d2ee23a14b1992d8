; The Windows installer of Corvellan (NSIS 3; Debian's makensis 3.08 builds it on Linux).
;
; Build it from a staged tree (cmake --install BUILD --prefix STAGE) and the file lists written from
; that same tree:
;
;   packaging/windows/nsis-file-lists.sh STAGE LISTS
;   packaging/windows/licence-page.sh LICENSE LISTS/licence-page.txt
;   makensis -V2 -DVERSION=1.1.0 -DSTAGE=STAGE -DLISTS=LISTS -DICON=corvellan.ico \
;            -DOUTFILE=corvellan-1.1.0-windows-x64-setup.exe packaging/windows/corvellan.nsi
;
;   VERSION  the game's version, three numbers (project(corvellan VERSION ...))
;   STAGE    the staged tree: corvellan.exe, data/, LICENSE.txt, ...
;   LISTS    the folder holding install-files.nsh, uninstall-files.nsh and licence-page.txt
;            (default: STAGE/..)
;   ICON     the game's .ico, shown by the installer and the uninstaller
;   OUTFILE  the setup program to write (not named exactly setup.exe: makensis warns)
;
; It installs for all users into Program Files\Corvellan, adds a Start-menu shortcut and an entry
; in Apps & features, and writes uninstall.exe. Its last page offers to run the game and a desktop
; shortcut (unticked); a silent install makes no desktop shortcut. The uninstaller removes exactly
; the files it installed, the shortcuts and the two files the game itself writes, never the folder
; with whatever else is in it: someone who installs into a folder of their own keeps their own
; files. /S runs either silently.

!macro RequireDefine name
  !ifndef ${name}
    !error "define ${name} (-D${name}=...; see the head of corvellan.nsi)"
  !endif
!macroend
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine STAGE
!insertmacro RequireDefine ICON
!insertmacro RequireDefine OUTFILE
!ifndef LISTS
  !define LISTS "${STAGE}/.."
!endif

Unicode true
Target amd64-unicode
RequestExecutionLevel admin
SetCompressor /SOLID lzma
; The files keep no dates of the build machine's: the same tree makes the same installer.
SetDateSave off
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvellan"

Name "Corvellan"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Corvellan"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Corvellan ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Corvellan"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Corvellan ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "The Corvellan developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Corvellan developers, MIT licence"

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

; The MIT licence asks nothing of the player: the page informs, it does not ask for a promise.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Corvellan is free software under the MIT licence. The works it carries are listed, with their licences, in THIRD-PARTY-NOTICES.txt in the installation folder."
!insertmacro MUI_PAGE_LICENSE "${LISTS}/licence-page.txt"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowFolderAsInstalled
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The desktop shortcut borrows the page's second tick box, which MUI2 names after a read-me file.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "&Run Corvellan"
!define MUI_FINISHPAGE_RUN_FUNCTION RunGame
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Create a &desktop shortcut"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

; The folder field completes a folder that exists as it is given, with a backslash added: on a
; reinstall it would read "...\Corvellan\". It shows the folder as it stands.
Function ShowFolderAsInstalled
  SendMessage $mui.DirectoryPage.Directory ${WM_SETTEXT} 0 "STR:$INSTDIR"
FunctionEnd

!macro GameShortcut path
  CreateShortcut "${path}" "$INSTDIR\corvellan.exe" "" "$INSTDIR\corvellan.exe" 0 SW_SHOWNORMAL \
    "" "Walk the night town, run your roster and win the Big Pimp Crown"
!macroend

; The game starts in its own folder, as the shortcuts start it.
Function RunGame
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\corvellan.exe"'
FunctionEnd

Function CreateDesktopShortcut
  SetOutPath "$INSTDIR"
  !insertmacro GameShortcut "$DESKTOP\Corvellan.lnk"
FunctionEnd

Section "Corvellan" SectionGame
  SectionIn RO

  ; An earlier installation in the same folder goes first, through its own uninstaller: its list
  ; of files may name some that this version no longer has. Only ours, as the registry records
  ; it: an uninstall.exe of something else in a folder chosen by mistake is left alone. "_?="
  ; keeps it in place and makes ExecWait wait for it; the new files then replace it.
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == $INSTDIR
  ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
    DetailPrint "Removing the earlier installation in $INSTDIR"
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  ${EndIf}

  !include "${LISTS}/install-files.nsh"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the game in its own folder (the current SetOutPath).
  !insertmacro GameShortcut "$SMPROGRAMS\Corvellan.lnk"

  SectionGetSize ${SectionGame} $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Corvellan"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Corvellan developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\corvellan.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://corvellan.org/"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Uninstall"
  ; What the game writes beside its data: the progress marker and the debug log.
  Delete "$INSTDIR\data\ErrorReport.txt"
  Delete "$INSTDIR\data\debug.txt"
  Delete "$INSTDIR\ErrorReport.txt"
  Delete "$INSTDIR\debug.txt"

  !include "${LISTS}/uninstall-files.nsh"

  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Corvellan.lnk"
  Delete "$DESKTOP\Corvellan.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Only if nothing else is left in it.
  RMDir "$INSTDIR"
SectionEnd
