#!/usr/bin/env bash
# How long `velk-issue build` takes to make an issue file again after one article changed: a new
# issue from `velk-issue new` (or a copy of CONTENT_DIR, as content/), built once, then an
# article's source edited and the file rebuilt, RUNS times (default 15). Prints each run and the
# median, fastest and slowest; goal: at most 0.3 s on the development machine.
#   bench/issue_rebuild.sh [TOOLS_DIR [CONTENT_DIR]]    (default build/tools, a new issue)
set -euo pipefail
tools=$(realpath "${1:-build/tools}")
content=${2:+$(realpath "$2")}
runs=${RUNS:-15}
work=$(mktemp -d "${TMPDIR:-/tmp}/velk-rebuild-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
if [ -n "$content" ]; then
  cp -r "$content" my-issue
  rm -rf my-issue/articles  # the sources are the articles, as an organiser keeps them
else
  "$tools/velk-issue" new my-issue > /dev/null
fi
article=$(find my-issue/articles-src -name '*.txt' | sort | head -1)
"$tools/velk-issue" build my-issue my.velk > /dev/null || {
  echo "velk-issue build failed on a new issue" >&2
  exit 1
}
now() { date +%s%N; }
times=()
for ((i = 1; i <= runs; i++)); do
  # A letter of a paragraph made a capital: the article changes, its lines and pages do not.
  awk '!done && !/^[%|^@]/ && !/[{}]/ && /[a-z]/ { sub(/[a-z]/, toupper(substr($0, match($0, /[a-z]/), 1))); done = 1 } 1' \
    "$article" > "$article.new" && mv "$article.new" "$article"
  start=$(now)
  "$tools/velk-issue" build my-issue my.velk > /dev/null
  end=$(now)
  times+=($(((end - start) / 1000000)))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
echo "$(basename "$article" .txt) changed, velk-issue build again: runs (ms): ${times[*]}"
echo "median $median ms, fastest $(echo "$sorted" | head -1) ms, slowest $(echo "$sorted" | tail -1) ms (goal: at most 300 ms)"
echo "issue file: $(stat -c %s my.velk) bytes"
