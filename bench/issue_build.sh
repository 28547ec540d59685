#!/usr/bin/env bash
# An organiser's rebuild after an article change: velk-issue build over a copy of content/ with
# one article's source edited between runs, the seconds of each run and their median printed
# (the goal: at most 0.3 s).
#   bench/issue_build.sh [BUILD] [RUNS]
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-9}
source=$(cd "$(dirname "$0")/.." && pwd)/content
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source" "$work/content"
article=$(ls "$work/content/articles-src"/*.txt | head -n 1)
times=()
for i in $(seq "$runs"); do
  printf '\nA line added for run %s.\n' "$i" >> "$article"
  start=$(date +%s.%N)
  "$build/tools/velk-issue" build "$work/content" "$work/issue.velk" \
    --companions "$build/issue/companions" > /dev/null
  end=$(date +%s.%N)
  times+=("$(echo "$end - $start" | bc)")
done
printf '%s\n' "${times[@]}" | sort -n > "$work/times"
echo "velk-issue build after an article change, $runs runs (s): $(tr '\n' ' ' < "$work/times")"
echo "median: $(sed -n "$(( (runs + 1) / 2 ))p" "$work/times") s"
