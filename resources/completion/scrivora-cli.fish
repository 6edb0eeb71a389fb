# fish completion for scrivora-cli: commands, their options, .scv documents for FILE arguments and node
# indexes (from `scrivora-cli tree FILE --tsv`) after the FILE of cat.

set -l commands tree search cat export check new convert encrypt passwd decrypt diff textconv merge import help

function __scrivora_cli_documents
    set -l token (commandline -ct)
    __fish_complete_directories $token
    for file in $token*.scv $token*.SCV
        test -f $file; and echo $file
    end
end

# The node indexes of the document named after cat, with the password file typed; a document that still
# needs a password offers none, and nothing is ever asked on the terminal.
function __scrivora_cli_indexes
    set -l words (commandline -opc)
    set -l document
    set -l password
    set -l skip 0
    for i in (seq 3 (count $words))
        if test $skip -eq 1
            set skip 0
            continue
        end
        switch $words[$i]
            case --password-file
                set password --password-file $words[(math $i + 1)]
                set skip 1
            case --record-password-file
                set skip 1
            case '-*'
            case '*'
                test -z "$document"; and set document $words[$i]
        end
    end
    test -n "$document"; or return
    $words[1] tree $document --tsv $password </dev/null 2>/dev/null | while read -l -d \t index depth kind title
        printf '%s\t%s\n' $index $title
    end
end

# How many words after the command are neither options nor their values.
function __scrivora_cli_positional_count
    set -l words (commandline -opc)
    set -l count 0
    set -l skip 0
    for word in $words[3..-1]
        if test $skip -eq 1
            set skip 0
            continue
        end
        switch $word
            case --password-file --record-password-file --new-password-file --format --as --node -o --into
                set skip 1
            case '-*'
            case '*'
                set count (math $count + 1)
        end
    end
    echo $count
end

function __scrivora_cli_wants_document
    set -l words (commandline -opc)
    test (count $words) -ge 2; or return 1
    set -l positional (__scrivora_cli_positional_count)
    switch $words[2]
        case diff
            test $positional -lt 2
        case merge
            test $positional -lt 3
        case help
            return 1
        case '*'
            test $positional -eq 0
    end
end

function __scrivora_cli_wants_index
    __fish_seen_subcommand_from cat; and test (__scrivora_cli_positional_count) -eq 1
end

complete -c scrivora-cli -f
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -l help -d 'Print the commands'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a tree -d 'Print the tree'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a search -d 'Find nodes by text'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a cat -d 'Print the text of a node'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a export -d 'Write every record as a file'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a check -d 'Read and summarise a document'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a new -d 'Write a new document'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a convert -d 'Rewrite in the compressed form'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a encrypt -d 'Encrypt a document'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a passwd -d 'Change the password'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a decrypt -d 'Turn into a plain document'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a diff -d 'Compare two documents'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a textconv -d 'Print as plain text for git'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a merge -d 'Merge two documents'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a import -d 'Import notes from other programs'
complete -c scrivora-cli -n "not __fish_seen_subcommand_from $commands" -a help -d 'Help on a command'
complete -c scrivora-cli -n "__fish_seen_subcommand_from help" -a "$commands"

complete -c scrivora-cli -n "__fish_seen_subcommand_from $commands; and not __fish_seen_subcommand_from help" -l help -d 'Help on the command'
complete -c scrivora-cli -n __scrivora_cli_wants_document -a '(__scrivora_cli_documents)'
complete -c scrivora-cli -n __scrivora_cli_wants_index -a '(__scrivora_cli_indexes)'
complete -c scrivora-cli -n "__fish_seen_subcommand_from export; and test (__scrivora_cli_positional_count) -eq 1" -a '(__fish_complete_directories)'

set -l password tree search cat export check passwd decrypt diff textconv merge import
complete -c scrivora-cli -n "__fish_seen_subcommand_from $password" -l password-file -r -F -d 'Document password: first line of the file'
complete -c scrivora-cli -n "__fish_seen_subcommand_from $password" -l password-stdin -d 'Document password: first line of standard input'
complete -c scrivora-cli -n "__fish_seen_subcommand_from $password encrypt" -l ask-password -d 'Ask the password on the terminal'
complete -c scrivora-cli -n "__fish_seen_subcommand_from tree search diff" -l tsv -d 'Tab-separated output'
complete -c scrivora-cli -n "__fish_seen_subcommand_from search" -l title -d 'Search the titles'
complete -c scrivora-cli -n "__fish_seen_subcommand_from search" -l text -d 'Search the record texts'
complete -c scrivora-cli -n "__fish_seen_subcommand_from search" -l tags -d 'Search the tags'
complete -c scrivora-cli -n "__fish_seen_subcommand_from search" -l word -d 'Whole words only'
complete -c scrivora-cli -n "__fish_seen_subcommand_from search" -l case -d 'Match case'
complete -c scrivora-cli -n "__fish_seen_subcommand_from search" -l regex -d 'TEXT is a regular expression'
complete -c scrivora-cli -n "__fish_seen_subcommand_from search" -l paths -d 'Print each result with its path'
complete -c scrivora-cli -n "__fish_seen_subcommand_from cat" -l rtf -d 'Print the stored RTF'
complete -c scrivora-cli -n "__fish_seen_subcommand_from cat export" -l record-password-file -r -F -d 'Password of encrypted records'
complete -c scrivora-cli -n "__fish_seen_subcommand_from export" -l format -x -a 'txt rtf html' -d 'Format of the files'
complete -c scrivora-cli -n "__fish_seen_subcommand_from export" -l as -x -a 'site markdown pdf odt opml text' -d 'Format of the whole tree'
complete -c scrivora-cli -n "__fish_seen_subcommand_from export" -l node -x -d 'Index of the node to export with its subtree'
complete -c scrivora-cli -n "__fish_seen_subcommand_from new" -l english -d 'English template'
complete -c scrivora-cli -n "__fish_seen_subcommand_from new" -l russian -d 'Russian template'
complete -c scrivora-cli -n "__fish_seen_subcommand_from new" -l force -d 'Replace an existing file'
complete -c scrivora-cli -n "__fish_seen_subcommand_from encrypt passwd" -l new-password-file -r -F -d 'New password: first line of the file'
complete -c scrivora-cli -n "__fish_seen_subcommand_from merge" -s o -r -F -d 'Write the merge into this file'
complete -c scrivora-cli -n "__fish_seen_subcommand_from import" -l into -x -d 'The node to import into'
complete -c scrivora-cli -n "__fish_seen_subcommand_from import; and test (__scrivora_cli_positional_count) -eq 1" -F
