// Cuts an SQL script into statements. A semicolon ends a statement only outside quotes,
// comments and trigger bodies (BEGIN … END, counted by a nesting counter), so a CREATE TRIGGER
// stays whole. Quoted text is copied as written. A comment is dropped but leaves one blank in
// its place, as SQL reads it: "a--note\nb" must not become the single word "ab".

const QUOTES = new Set(["'", '"', '`']);

function isWordChar(c: string): boolean {
  return /[A-Za-z0-9_]/.test(c);
}

export function splitStatements(script: string): string[] {
  const statements: string[] = [];
  let current = '';
  let depth = 0;
  let i = 0;
  const n = script.length;

  const finish = (): void => {
    const text = current.trim();
    if (text) statements.push(text);
    current = '';
  };

  while (i < n) {
    const c = script[i];
    if (c === '-' && script[i + 1] === '-') {
      const end = script.indexOf('\n', i + 2);
      i = end === -1 ? n : end + 1;
      current += ' ';
    } else if (c === '/' && script[i + 1] === '*') {
      const end = script.indexOf('*/', i + 2);
      i = end === -1 ? n : end + 2;
      current += ' ';
    } else if (QUOTES.has(c)) {
      let j = i + 1;
      for (;;) {
        if (j >= n) break;
        if (script[j] === c) {
          if (script[j + 1] === c) {
            j += 2;
            continue;
          }
          j += 1;
          break;
        }
        j += 1;
      }
      current += script.slice(i, j);
      i = j;
    } else if (isWordChar(c)) {
      let j = i + 1;
      while (j < n && isWordChar(script[j])) j += 1;
      const word = script.slice(i, j);
      // Only a word that begins with a letter can be a keyword.
      if (/^[A-Za-z]/.test(word)) {
        const upper = word.toUpperCase();
        if (upper === 'BEGIN') depth += 1;
        else if (upper === 'END' && depth > 0) depth -= 1;
      }
      current += word;
      i = j;
    } else if (c === ';' && depth === 0) {
      finish();
      i += 1;
    } else {
      current += c;
      i += 1;
    }
  }
  finish();
  return statements;
}
