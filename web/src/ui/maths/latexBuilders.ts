// The two builders of the maths dialog: matrices (and their relatives) as TeX, truth tables as
// stored rich text with the variables and expressions as inline formulas.

export type BracketKind =
  | 'pmatrix'
  | 'bmatrix'
  | 'vmatrix'
  | 'Bmatrix'
  | 'matrix'
  | 'augmented'
  | 'cases';

export const BRACKET_KINDS: readonly { kind: BracketKind; chip: string; tooltip: string }[] = [
  { kind: 'pmatrix', chip: '( )', tooltip: 'Round brackets' },
  { kind: 'bmatrix', chip: '[ ]', tooltip: 'Square brackets' },
  { kind: 'vmatrix', chip: '| |', tooltip: 'Determinant' },
  { kind: 'Bmatrix', chip: '{ }', tooltip: 'Curly brackets' },
  { kind: 'matrix', chip: 'none', tooltip: 'No brackets' },
  { kind: 'augmented', chip: '[ | ]', tooltip: 'Augmented matrix (last column after a bar)' },
  { kind: 'cases', chip: '{ cases', tooltip: 'Simultaneous equations (one per row)' },
];

export const MIN_MATRIX_SIDE = 1;
export const MAX_MATRIX_SIDE = 6;

/** The grid resized, keeping the cells that remain and filling new ones with "". */
export function resizeGrid(grid: string[][], rows: number, columns: number): string[][] {
  return Array.from({ length: rows }, (_, r) =>
    Array.from({ length: columns }, (_, c) => grid[r]?.[c] ?? ''),
  );
}

export function matrixLatex(grid: string[][], kind: BracketKind): string {
  const cells = grid.map((row) => row.map((cell) => cell.trim()));
  if (kind === 'cases') {
    const rows = cells.map((row) => row.filter((c) => c !== '').join(' ')).join(' \\\\ ');
    return `\\begin{cases} ${rows} \\end{cases}`;
  }
  const rows = cells.map((row) => row.join(' & ')).join(' \\\\ ');
  if (kind === 'augmented') {
    const columns = Math.max(0, ...cells.map((row) => row.length));
    const format = columns <= 1 ? 'c' : `${'c'.repeat(columns - 1)}|c`;
    return `\\left[\\begin{array}{${format}} ${rows} \\end{array}\\right]`;
  }
  return `\\begin{${kind}} ${rows} \\end{${kind}}`;
}

export const MAX_TRUTH_VARIABLES = 5;

/** Variable names from the typed text: split at spaces, commas and semicolons, first five. */
export function truthVariables(text: string): string[] {
  const names: string[] = [];
  for (const name of text.split(/[\s,;]+/)) {
    if (name !== '' && !names.includes(name)) names.push(name);
  }
  return names.slice(0, MAX_TRUTH_VARIABLES);
}

/** The text escaped for a double-quoted HTML attribute: &, ", < and >. */
export function escapeAttribute(text: string): string {
  return text
    .replace(/&/g, '&amp;')
    .replace(/"/g, '&quot;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;');
}

const inlineMath = (latex: string) =>
  `<span data-type="inline-math" data-latex="${escapeAttribute(latex)}"></span>`;

export interface TruthValues {
  truth: string;
  falsity: string;
}

export const TRUTH_VALUE_CHOICES: readonly (TruthValues & { label: string })[] = [
  { label: 'T / F', truth: 'T', falsity: 'F' },
  { label: '1 / 0', truth: '1', falsity: '0' },
];

/**
 * A truth table: a header of formulas, then every combination of values, the first row all
 * true and the last all false; the extra columns are left empty for the pupil to fill in.
 */
export function truthTableHtml(
  variables: string[],
  extraColumns: string[],
  values: TruthValues,
): string {
  const extras = extraColumns.map((c) => c.trim()).filter((c) => c !== '');
  const n = variables.length;
  const header = [...variables, ...extras].map((latex) => `<th>${inlineMath(latex)}</th>`).join('');
  const rows: string[] = [`<tr>${header}</tr>`];
  for (let r = 0; r < 2 ** n; r++) {
    const cells = variables.map((_, i) => {
      const value = ((r >> (n - 1 - i)) & 1) === 0 ? values.truth : values.falsity;
      return `<td><p>${escapeAttribute(value)}</p></td>`;
    });
    for (let e = 0; e < extras.length; e++) cells.push('<td><p></p></td>');
    rows.push(`<tr>${cells.join('')}</tr>`);
  }
  return `<table><tbody>${rows.join('')}</tbody></table><p></p>`;
}
