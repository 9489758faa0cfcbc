# bash completion for zhcal: its options, and the values of --color; nothing
# after "--", where every argument is a number.
_zhcal() {
  local cur=${COMP_WORDS[COMP_CWORD]} i
  local options="-3 -c --compact -h --help -H --holidays --no-holidays -i --interactive
    -l --lunar --no-lunar -L --from-lunar -M --monday --sunday -t --today -V --version
    -w --workday --color --color= --ics --name --chinese-weekdays --no-config --anniversaries
    --add-workdays --count-workdays --strict --json -a --agenda -W --week-numbers --no-week-numbers
    -A --arrangements --notice --tsv --save -Y --huangli --place"
  COMPREPLY=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -- ]] && return 0
  done
  # bash splits "--color=always" at '=' when COMP_WORDBREAKS holds it (the default).
  if [[ $cur == --color=* ]]; then
    COMPREPLY=($(compgen -W "auto always never" -- "${cur#--color=}"))
    COMPREPLY=("${COMPREPLY[@]/#/--color=}")
    return 0
  fi
  if [[ $cur == = || ${COMP_WORDS[COMP_CWORD - 1]} == = ]] &&
    [[ ${COMP_WORDS[COMP_CWORD - 1]} == --color || ${COMP_WORDS[COMP_CWORD - 2]} == --color ]]; then
    [[ $cur == = ]] && cur=
    COMPREPLY=($(compgen -W "auto always never" -- "$cur"))
    return 0
  fi
  [[ $cur == -* ]] && COMPREPLY=($(compgen -W "$options" -- "$cur"))
  return 0
}
complete -F _zhcal zhcal
