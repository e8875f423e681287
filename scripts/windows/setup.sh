# shellcheck shell=bash
# Makes the setup program from the built project: `cmake --install` stages the installed folder,
# its files become the lists the setup program installs and its uninstaller removes, and makensis
# builds it. Sourced by windows.sh after common.sh.

# Writes the NSIS lines that install every file of STAGE (files.nsh) and remove them again,
# folders last (uninstall.nsh). Windows paths use backslashes; $INSTDIR is NSIS's own.
# shellcheck disable=SC2016
write_setup_file_lists() {
    local stage=$1 setup=$2 path folder
    : >"$setup/files.nsh"
    : >"$setup/uninstall.nsh"
    while IFS= read -r folder; do
        printf 'SetOutPath "$INSTDIR%s"\n' "${folder:+\\${folder//\//\\}}" >>"$setup/files.nsh"
        while IFS= read -r path; do
            printf 'File "%s"\n' "$stage/$path" >>"$setup/files.nsh"
            printf 'Delete "$INSTDIR\\%s"\n' "${path//\//\\}" >>"$setup/uninstall.nsh"
        done < <(cd "$stage" && find "./$folder" -mindepth 1 -maxdepth 1 -type f -printf '%P\n' |
            sed "s|^|${folder:+$folder/}|" | LC_ALL=C sort)
    done < <(cd "$stage" && find . -type d -printf '%P\n' | LC_ALL=C sort)
    while IFS= read -r folder; do
        printf 'RMDir "$INSTDIR\\%s"\n' "${folder//\//\\}" >>"$setup/uninstall.nsh"
    done < <(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r)
}

build_setup_program() {
    local dir=$windows_root/build-windows setup stage
    setup=$dir/setup
    stage=$setup/stage
    rm -rf "$stage"
    timed_step "staging the installed folder" "$setup/install.log" "$setup/times" \
        cmake --install "$dir" --prefix "$stage"
    write_setup_file_lists "$stage" "$setup"
    timed_step "making the setup program" "$setup/makensis.log" "$setup/times" \
        makensis -INPUTCHARSET UTF8 -V2 "$setup/installer.nsi"
    local program
    program=$(sed -n 's/^OutFile "\(.*\)"$/\1/p' "$setup/installer.nsi")
    say "the setup program: $program ($(du -h "$program" | cut -f1)," \
        "$(du -sh "$stage" | cut -f1) installed)"
}
