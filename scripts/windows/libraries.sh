# shellcheck shell=bash
# Builds the Windows libraries once into the cache and names where they are. Sourced by
# windows.sh after common.sh; build_windows_libraries sets windows_prefix[NAME] and
# windows_prefixes (all of them, ;-separated, for CMake).

# Each library: its name, Debian's source package (- for GoogleTest, whose source Debian installs
# in /usr/src/googletest), the installed package whose source version is built, the host
# packages whose version goes into the build, and the libraries it is built against.
windows_libraries=(
    "qt        qt6-base  qt6-base-dev     qt6-base-dev-tools  -"
    "openssl   openssl   libssl-dev       -                   -"
    "sqlcipher sqlcipher libsqlcipher-dev -                   openssl"
    "googletest -        googletest       -                   -"
    "benchmark benchmark libbenchmark-dev -                   -"
)
declare -A windows_prefix=()
windows_prefixes=

# What goes into a library's build, one line each; its hash names the cache folder, so that a
# new version, a changed recipe or a new compiler builds anew and all else is reused.
library_inputs() {
    local name=$1 source_package=$2 version=$3 host_packages=$4 depends=$5 package dependency
    echo "library $name"
    echo "source $source_package $version"
    echo "recipe $(sha256sum <"$windows_scripts/recipes/$name.sh" | cut -c1-64)"
    echo "toolchain $(sha256sum <"$windows_toolchain" | cut -c1-64)"
    for package in g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-common; do
        echo "compiler $package $(dpkg-query -W -f='${Version}' "$package")"
    done
    if [ "$host_packages" != - ]; then
        for package in ${host_packages//,/ }; do
            echo "host $package $(dpkg-query -W -f='${Version}' "$package")"
        done
    fi
    if [ "$depends" != - ]; then
        for dependency in ${depends//,/ }; do
            echo "depends $dependency $(basename "${windows_prefix[$dependency]}")"
        done
    fi
}

upstream_version() {
    local version=${1#*:}
    version=${version%-*}
    echo "${version%+dfsg*}"
}

# Builds one library unless its folder is in the cache already. The build is staged and moved
# into place whole, so that a broken or interrupted build never looks like a finished one.
build_library() {
    local name=$1 source_package=$2 version_package=$3 host_packages=$4 depends=$5
    local version inputs folder lock dependency
    version=$(source_version "$source_package" "$version_package")
    inputs=$(library_inputs "$name" "$source_package" "$version" "$host_packages" "$depends")
    folder=$windows_cache/$name-$(upstream_version "$version")-$(sha256sum <<<"$inputs" | cut -c1-12)
    windows_prefix[$name]=$folder
    windows_prefixes+=${windows_prefixes:+;}$folder
    mkdir -p "$windows_cache"
    exec {lock}>"$windows_cache/$name.lock"
    flock "$lock"
    if [ -d "$folder" ]; then
        say "$name $version: cached in $folder"
        exec {lock}>&-
        return
    fi
    local work=$windows_cache/build/$name stage=$windows_cache/build/$name.stage
    rm -rf "$work" "$stage"
    mkdir -p "$work/build" "$stage"
    local source_dir=/usr/src/googletest
    if [ "$source_package" != - ]; then
        say "$name $version: unpacking Debian's source"
        source_dir=$work/source
        unpack_debian_source "$source_package" "$version" "$source_dir"
    fi
    local times=$work/build-time.txt
    for dependency in ${depends//,/ }; do
        [ "$dependency" = - ] || export "WINDOWS_PREFIX_${dependency^^}=${windows_prefix[$dependency]}"
    done
    timed_step "building $name $version" "$work/build.log" "$times" \
        "$windows_scripts/recipes/$name.sh" "$source_dir" "$work/build" "$folder" "$stage"
    printf '%s\n' "$inputs" >"$stage$folder/inputs.txt"
    cp "$times" "$stage$folder/build-time.txt"
    mv "$stage$folder" "$folder"
    rm -rf "$work" "$stage"
    rmdir "$windows_cache/build" 2>/dev/null || true
    say "$name: $(du -sh "$folder" | cut -f1) in $folder"
    exec {lock}>&-
}

build_windows_libraries() {
    local entry
    for entry in "${windows_libraries[@]}"; do
        # shellcheck disable=SC2086 # the table's fields are words
        build_library $entry
    done
    export INSPECTION_WINDOWS_PREFIXES=$windows_prefixes
}
