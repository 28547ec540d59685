# Sourced by the walks of whole issues: what their snapshots show, as text. Uses $snapshot_text
# (the tool that writes a snapshot's text), $snaps (the snapshots' folder, else the current one)
# and the test's own fail.

# shows NAME TEXT...: the snapshot NAME holds each of the texts.
shows() {
  local name=$1 file=${snaps:-.}/$1
  shift
  "$snapshot_text" "$file.json" > "$file.txt"
  for text in "$@"; do
    grep -qF -- "$text" "$file.txt" || { cat "$file.txt"; fail "'$name' does not show '$text'"; }
  done
}

# lacks NAME TEXT: the snapshot NAME, as `shows` wrote it out, does not hold the text.
lacks() {
  local file=${snaps:-.}/$1
  ! grep -qF -- "$2" "$file.txt" || { cat "$file.txt"; fail "'$1' shows '$2'"; }
}
