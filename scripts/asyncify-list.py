#!/usr/bin/env python3
"""The functions of the page's program that can be on the stack when it hands the thread back to
the browser: those that reach the yielding import (velk_wait) through direct calls, through
indirect calls of a matching type to a function in the table, or through the exception wrappers
(invoke_*, which call a table function). Asyncify instruments only these, which keeps the rest of
the program as small and fast as it is without it.

    asyncify-list.py PROGRAM.wasm LIST   (the program linked with its names, without Asyncify)
"""
import re
import subprocess
import sys

YIELD = re.compile(r'__asyncjs__velk_wait$')
OURS = re.compile(r'\b(pc|runtime|frontends|companions)::|\(anonymous namespace\)::')
# AdPlug's classes (CPlayer, Copl, ...) and libbinio's streams.
LIBRARY_CLASS = re.compile(r'^(C[A-Za-z0-9_]*|AdlibDriver|bin[a-z]*)::')


def ours(name):
    """The program's own code: where an indirect call may reach a wait. The libraries (the C and
    C++ libraries, AdPlug, libbinio) never call back into a wait, except through a template of
    the library instantiated for one of the program's types (std::function of a companion)."""
    if name == 'main' or OURS.search(name):
        return True
    head = name.split('(')[0]
    if head.startswith(('std::', '_')) or LIBRARY_CLASS.match(head):
        return False
    return '::' in head or head[:1].isupper()  # not a function of the C library


def unescape(name):
    # wasm-dis writes bytes outside plain names (spaces, parentheses, commas) as \XX, so a name
    # ends at the first space or parenthesis.
    return re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), name)


def main():
    wasm, out = sys.argv[1], sys.argv[2]
    text = subprocess.run(['wasm-dis', wasm], check=True, capture_output=True, text=True).stdout

    def shape(decl):
        # "(param $0 i32) (param $1 i64) (result i32)" or "(param i32 i64) (result i32)"
        params, results = [], []
        for kind, body in re.findall(r'\((param|result)([^()]*)\)', decl):
            words = [w for w in body.split() if not w.startswith('$')]
            (params if kind == 'param' else results).extend(words)
        return tuple(params), tuple(results)

    types = {}      # type name -> shape
    for m in re.finditer(r'^ \(type \$(\S+) \(func(.*)\)\)$', text, re.M):
        types[m.group(1)] = shape(m.group(2))
    signature = {}  # function -> shape
    calls = {}      # function -> set of direct callees
    indirect = {}   # function -> set of shapes it calls indirectly
    invokes = {}    # function -> set of shapes of table functions it invokes
    imports = {}    # function -> the name it is imported by
    for m in re.finditer(r'^ \(import "[^"]*" "([^"]*)" \(func \$(\S+)(.*)\)\)$', text, re.M):
        imports[m.group(2)] = m.group(1)
        signature[m.group(2)] = shape(m.group(3))

    current = None
    for line in text.splitlines():
        m = re.match(r'^ \(func \$([^\s)]+)(.*)$', line)
        if m:
            current = m.group(1)
            signature[current] = shape(m.group(2))
            calls[current], indirect[current], invokes[current] = set(), set(), set()
            continue
        if current is None:
            continue
        for c in re.findall(r'\(call \$([^\s)]+)', line):
            calls[current].add(c)
        for t in re.findall(r'\(call_indirect \(type \$([^\s)]+)\)', line):
            indirect[current].add(types[t])

    # invoke_SIG(index, args...): the table function takes the arguments after the index.
    for f, callees in calls.items():
        for c in callees:
            if imports.get(c, '').startswith('invoke_') or c.startswith('invoke_'):
                params, results = signature[c]
                invokes[f].add((params[1:], results))

    table = set()
    for m in re.finditer(r'^ \(elem [^\n]*', text, re.M):
        table.update(re.findall(r'\$(\S+?)(?=[\s)])', m.group(0)))
    table = {f for f in table if f in calls}

    own = {f for f in calls if ours(unescape(f))}
    # By the name it is imported by, or (where the link shortened those) its own.
    yielding = {f for f, name in imports.items() if YIELD.search(name) or f == 'velk_wait'}
    if not yielding:
        sys.exit('asyncify-list: %s does not import velk_wait' % wasm)
    changed = True
    while changed:
        changed = False
        shapes = {signature[f] for f in table if f in yielding}
        for f in calls:
            if f in yielding:
                continue
            if calls[f] & yielding or (f in own and (indirect[f] & shapes or invokes[f] & shapes)):
                yielding.add(f)
                changed = True

    names = sorted(unescape(f) for f in yielding if f not in imports)
    # The link with Asyncify adds the wrappers through which the exception handlers (invoke_*)
    # call the program back: they are on the stack wherever an invoke is.
    # (and, for arguments of 64 bits, their legalized forms).
    names += ['dynCall_*', 'legalstub$dynCall_*', 'legalfunc$invoke_*']
    with open(out, 'w') as listing:
        listing.write('\n'.join(names) + '\n')
    print('asyncify-list: %d of %d functions can be on the stack in a wait' % (len(names), len(calls)))


main()
