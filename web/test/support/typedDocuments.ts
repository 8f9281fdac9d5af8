import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

// The answer types the page's documents are declared with (`parseWhenUsed<XAnswer, XVariables>`),
// by the document's source as the page's documents name it (`file:EXPORT`): the declaration is
// written by hand, so a test holds it to the name the generator wrote for the same document.

const SRC = resolve(dirname(fileURLToPath(import.meta.url)), '../../src');

export interface TypedDeclaration {
  /** The answer's type name without its `Answer` ending, as the generator names operations. */
  readonly answer: string;
  readonly variables: string;
}

function declarationsIn(file: string, out: Map<string, TypedDeclaration>) {
  const text = readFileSync(file, 'utf8');
  if (!text.includes('parseWhenUsed<')) return;
  const sf = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true);
  for (const statement of sf.statements) {
    if (!ts.isVariableStatement(statement)) continue;
    for (const d of statement.declarationList.declarations) {
      const call = d.initializer;
      if (!ts.isIdentifier(d.name) || !call || !ts.isCallExpression(call)) continue;
      if (call.expression.getText(sf) !== 'parseWhenUsed' || call.typeArguments?.length !== 2)
        continue;
      const [answer, variables] = call.typeArguments.map((t) => t.getText(sf));
      out.set(`${relative(SRC, file)}:${d.name.text}`, {
        answer: answer.replace(/Answer$/, ''),
        variables: variables.replace(/Variables$/, ''),
      });
    }
  }
}

/** Every document declared with its answer types, by source. */
export function typedDeclarations(): ReadonlyMap<string, TypedDeclaration> {
  const out = new Map<string, TypedDeclaration>();
  for (const f of readdirSync(SRC, { recursive: true }) as string[])
    if (/\.tsx?$/.test(f) && !/\.test\.tsx?$|\.d\.ts$/.test(f)) declarationsIn(join(SRC, f), out);
  return out;
}
