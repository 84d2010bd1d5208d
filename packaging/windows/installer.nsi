; SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
; SPDX-License-Identifier: GPL-3.0-or-later
; The editor's installer for the user alone: no administrator needed. It
; puts the program under the user's programs, a Start-menu entry, and the
; save type, so that a double-click on a save opens it in the editor.
; makensis -DVERSION=x.y -DFILES=<the File lines of the portable folder> -DLICENSE=<the GPL's text>
;          -DOUTFILE=<setup.exe> installer.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define APP "GRIM VAULT 2 アイテムボックスエディター"
!define EXE "grimvault2-editor.exe"
!define TYPE "GrimVault2Editor.Save"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\GrimVault2Editor"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\GrimVault2Editor"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show

!include "MUI2.nsh"
; The licence before anything is installed. The GPL asks no acceptance to
; use the program, so the page goes on with Next.
!define MUI_LICENSEPAGE_TEXT_TOP "このプログラムのライセンス: GNU 一般公衆利用許諾書 (GPL) バージョン 3 またはそれ以降"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "このプログラムは GPL のもとで自由に使い、再頒布や改変ができます。リンクされている Qt (GNU LGPL バージョン 3) ほかのライセンスと著作権表示は、インストール先の licenses フォルダーにあります。"
!define MUI_LICENSEPAGE_BUTTON "次へ(&N) >"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "${APP}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "${APP} のインストーラー"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "KELWARE"

Section "Install"
  SetShellVarContext current
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${EXE}" "--choose-folder" "$INSTDIR\${EXE}" 0

  ; The save type, for this user.
  WriteRegStr HKCU "Software\Classes\.GRIMVAULT2" "" "${TYPE}"
  WriteRegStr HKCU "Software\Classes\${TYPE}" "" "GRIM VAULT 2 のセーブデータ"
  WriteRegStr HKCU "Software\Classes\${TYPE}\DefaultIcon" "" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "Software\Classes\${TYPE}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; Explorer shows the new type without a new logon.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${APP}.lnk"
  ; The type goes only while it is still ours.
  ReadRegStr $0 HKCU "Software\Classes\.GRIMVAULT2" ""
  StrCmp $0 "${TYPE}" 0 +2
    DeleteRegKey HKCU "Software\Classes\.GRIMVAULT2"
  DeleteRegKey HKCU "Software\Classes\${TYPE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only what the installer put there: the user's saves never live here.
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  RMDir "$INSTDIR"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
