# bash completion for scrivora-cli: commands, their options, .scv documents for FILE arguments and
# node indexes (from `scrivora-cli tree FILE --tsv`) after the FILE of cat.

_scrivora_cli_commands="tree search cat export check new convert encrypt passwd decrypt diff textconv merge import help"

_scrivora_cli_options() {
    local password="--password-file --password-stdin --ask-password"
    case $1 in
        tree) echo "--tsv $password" ;;
        search) echo "--title --text --tags --word --case --regex --paths --tsv $password" ;;
        cat) echo "--rtf --record-password-file $password" ;;
        export) echo "--format --as --node --record-password-file $password" ;;
        check | decrypt) echo "$password" ;;
        new) echo "--english --russian --force" ;;
        encrypt) echo "--new-password-file --ask-password" ;;
        passwd) echo "--new-password-file $password" ;;
        diff) echo "--tsv $password" ;;
        textconv) echo "$password" ;;
        merge) echo "-o $password" ;;
        import) echo "--into $password" ;;
    esac
}

# Documents and folders (to walk into), as the shell would list them.
_scrivora_cli_documents() {
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY+=($(compgen -d -- "$1") $(compgen -f -X '!*.[sS][cC][vV]' -- "$1"))
}

_scrivora_cli() {
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$_scrivora_cli_commands --help --version" -- "$current"))
        return
    fi
    local command=${COMP_WORDS[1]}
    case $previous in
        --password-file | --record-password-file | --new-password-file)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$current"))
            return ;;
        --format)
            COMPREPLY=($(compgen -W "txt rtf html" -- "$current"))
            return ;;
        --as)
            COMPREPLY=($(compgen -W "site markdown pdf odt opml text" -- "$current"))
            return ;;
        --node)
            return ;;
        -o)
            _scrivora_cli_documents "$current"
            return ;;
    esac
    if [[ $command == help ]]; then
        ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W "$_scrivora_cli_commands" -- "$current"))
        return
    fi
    if [[ $current == -* ]]; then
        COMPREPLY=($(compgen -W "$(_scrivora_cli_options "$command") --help" -- "$current"))
        return
    fi
    # The words so far that are neither options nor their values: FILE first.
    local positional=() password=() i
    for ((i = 2; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --password-file) password=(--password-file "${COMP_WORDS[i + 1]/#\~/$HOME}") && ((i++)) ;;
            --record-password-file | --new-password-file | --format | --as | --node | -o | --into) ((i++)) ;;
            -*) ;;
            *) positional+=("${COMP_WORDS[i]}") ;;
        esac
    done
    case $command in
        cat)
            if ((${#positional[@]} == 1)); then
                # The tool as typed, with the password file typed; a document that still needs a password
                # (or cannot be read) offers no indexes, and nothing is ever asked on the terminal.
                local indexes
                compopt -o nosort 2>/dev/null
                indexes=$("${COMP_WORDS[0]/#\~/$HOME}" tree "${positional[0]/#\~/$HOME}" --tsv "${password[@]}" \
                    </dev/null 2>/dev/null | cut -f1)
                COMPREPLY=($(compgen -W "$indexes" -- "$current"))
                return
            fi
            ((${#positional[@]} == 0)) && _scrivora_cli_documents "$current" ;;
        export)
            if ((${#positional[@]} == 1)); then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -d -- "$current"))
                return
            fi
            ((${#positional[@]} == 0)) && _scrivora_cli_documents "$current" ;;
        search) ((${#positional[@]} == 0)) && _scrivora_cli_documents "$current" ;;
        diff) ((${#positional[@]} < 2)) && _scrivora_cli_documents "$current" ;;
        merge) ((${#positional[@]} < 3)) && _scrivora_cli_documents "$current" ;;
        import)
            # SOURCE: a folder of notes or a file of any of the formats read.
            if ((${#positional[@]} == 1)); then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -f -- "$current"))
                return
            fi
            ((${#positional[@]} == 0)) && _scrivora_cli_documents "$current" ;;
        *) ((${#positional[@]} == 0)) && _scrivora_cli_documents "$current" ;;
    esac
}

complete -F _scrivora_cli scrivora-cli
