#!/usr/bin/env python3
"""Lists the functions under src/ (free, member, static, constructors) whose declaration or
definition takes at least N parameters (default 10), most first, with where they are declared.
A routine with many parameters should take a struct of named fields (docs/ARCHITECTURE.md).
Usage, from the repository root: scripts/long-parameter-lists.py [N]"""
import subprocess, sys
args=sys.argv[1:]
if args and args[0] in ('--help','-h'):
    print(__doc__.strip().splitlines()[-1]); sys.exit(0)
if len(args)>1 or (args and not args[0].isdigit()):
    print('long-parameter-lists.py: argumento desconhecido: '+args[0 if not args[0].isdigit() else 1], file=sys.stderr)
    print(__doc__.strip().splitlines()[-1], file=sys.stderr); sys.exit(2)
minp=int(args[0]) if args else 10
out=subprocess.run(['ctags','-R','--languages=C++','--kinds-C++=+p','--fields=+SKs','-x','--_xformat=%K|%s|%N|%F|%n|%S','src'],capture_output=True,text=True).stdout
def count(sig):
    s=sig.strip()
    if s.startswith('('): s=s[1:]
    i=s.rfind(')'); s=s[:i] if i>=0 else s
    if not s.strip() or s.strip()=='void': return 0
    d=0;n=1
    for ch in s:
        if ch in '(<[{': d+=1
        elif ch in ')>]}': d-=1
        elif ch==',' and d==0: n+=1
    return n
seen={}
for line in out.splitlines():
    p=line.split('|',5)
    if len(p)<6: continue
    kind,scope,name,f,ln,sig=p
    if kind not in('function','prototype'): continue
    if sig=='-': continue
    c=count(sig)
    if c>=minp:
        key=(scope,name,c)
        seen.setdefault(key,[]).append(f"{f}:{ln}:{kind}")
for (scope,name,c),locs in sorted(seen.items(),key=lambda x:-x[0][2]):
    print(c, (scope+'::' if scope!='-' else '')+name, ' '.join(locs))
