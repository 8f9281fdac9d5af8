// The fee structure as the panel edits it: rows of fee names, and per column (all classes, or a
// class with its own complete list) the amount typed under each row.

export const ALL_CLASSES = '__all__';

export interface FeeLine {
  name: string;
  amount: number;
}

export interface FeeStructure {
  id?: string | null;
  termId?: string | null;
  defaults?: FeeLine[] | null;
  classOverrides?: { classId: string; items?: FeeLine[] | null }[] | null;
  dueDate?: string | null;
  appliedAt?: string | null;
  copiedFromTermId?: string | null;
  updatedAt?: string | null;
}

export interface FeeRow {
  id: string;
  name: string;
}

export interface FeeGrid {
  rows: FeeRow[];
  /** Column key → row id → the amount as typed. */
  amounts: Record<string, Record<string, string>>;
  classColumns: string[];
  /** "2026-01-09", or "" for none. */
  dueDate: string;
  nextRow: number;
}

const rowId = (n: number) => `row-${n}`;

/** The grid of a loaded structure; a structure without lines starts from the fee types. */
export function gridOf(structure: FeeStructure | null, feeTypeNames: readonly string[]): FeeGrid {
  const overrides = structure?.classOverrides ?? [];
  const columns: [string, FeeLine[]][] = [
    [ALL_CLASSES, structure?.defaults ?? []],
    ...overrides.map((o): [string, FeeLine[]] => [o.classId, o.items ?? []]),
  ];
  const rows: FeeRow[] = [];
  const byName = new Map<string, string>();
  const amounts: Record<string, Record<string, string>> = {};
  for (const [key, lines] of columns) {
    amounts[key] = {};
    for (const line of lines) {
      const lower = line.name.trim().toLowerCase();
      let id = byName.get(lower);
      if (!id) {
        id = rowId(rows.length + 1);
        byName.set(lower, id);
        rows.push({ id, name: line.name });
      }
      amounts[key][id] = String(line.amount);
    }
  }
  if (rows.length === 0)
    for (const name of feeTypeNames) rows.push({ id: rowId(rows.length + 1), name });
  return {
    rows,
    amounts,
    classColumns: overrides.map((o) => o.classId),
    dueDate: structure?.dueDate ? structure.dueDate.slice(0, 10) : '',
    nextRow: rows.length + 1,
  };
}

export function addRow(grid: FeeGrid): FeeGrid {
  return {
    ...grid,
    rows: [...grid.rows, { id: rowId(grid.nextRow), name: '' }],
    nextRow: grid.nextRow + 1,
  };
}

export function removeRow(grid: FeeGrid, id: string): FeeGrid {
  const amounts: FeeGrid['amounts'] = {};
  for (const [key, cells] of Object.entries(grid.amounts)) {
    const { [id]: _gone, ...rest } = cells;
    amounts[key] = rest;
  }
  return { ...grid, rows: grid.rows.filter((r) => r.id !== id), amounts };
}

/** A class column starts as a copy of the all-classes amounts. */
export function addClassColumn(grid: FeeGrid, classId: string): FeeGrid {
  if (grid.classColumns.includes(classId)) return grid;
  return {
    ...grid,
    classColumns: [...grid.classColumns, classId],
    amounts: { ...grid.amounts, [classId]: { ...(grid.amounts[ALL_CLASSES] ?? {}) } },
  };
}

export function removeClassColumn(grid: FeeGrid, classId: string): FeeGrid {
  const { [classId]: _gone, ...amounts } = grid.amounts;
  return { ...grid, classColumns: grid.classColumns.filter((c) => c !== classId), amounts };
}

export function setCell(grid: FeeGrid, column: string, row: string, text: string): FeeGrid {
  return {
    ...grid,
    amounts: { ...grid.amounts, [column]: { ...(grid.amounts[column] ?? {}), [row]: text } },
  };
}

export function renameRow(grid: FeeGrid, row: string, name: string): FeeGrid {
  return { ...grid, rows: grid.rows.map((r) => (r.id === row ? { ...r, name } : r)) };
}

/** An empty or non-numeric cell counts as 0. */
export function cellAmount(text: string | undefined): number {
  const n = Number(text);
  return text !== undefined && text.trim() !== '' && Number.isFinite(n) ? n : 0;
}

export function columnTotal(grid: FeeGrid, column: string): number {
  const cells = grid.amounts[column] ?? {};
  return grid.rows.reduce((sum, r) => sum + cellAmount(cells[r.id]), 0);
}

/** The error that stops a save, or null. */
export function gridProblem(grid: FeeGrid): string | null {
  const seen = new Set<string>();
  for (const row of grid.rows) {
    const name = row.name.trim().toLowerCase();
    if (!name) continue;
    if (seen.has(name)) return 'Two fee lines have the same name.';
    seen.add(name);
  }
  return null;
}

export interface SaveFeeStructureInput {
  term: string;
  defaults: FeeLine[];
  classOverrides: { classId: string; items: FeeLine[] }[];
  dueDate: string | null;
  apply: boolean;
}

export function saveInput(grid: FeeGrid, term: string, apply: boolean): SaveFeeStructureInput {
  const linesOf = (column: string) =>
    grid.rows
      .filter((r) => r.name.trim())
      .map((r) => ({ name: r.name.trim(), amount: cellAmount(grid.amounts[column]?.[r.id]) }));
  return {
    term,
    defaults: linesOf(ALL_CLASSES),
    classOverrides: grid.classColumns.map((classId) => ({ classId, items: linesOf(classId) })),
    dueDate: grid.dueDate ? `${grid.dueDate}T00:00:00.000Z` : null,
    apply,
  };
}

/** The server's counts of an apply; one it leaves out counts as none. */
export interface ApplyCounts {
  created: number | null;
  updated: number | null;
  adjusted: number | null;
  unchanged?: number | null;
}

/** What a save says: the apply counts, or that the bills wait for an apply. */
export function savedText(applied: ApplyCounts | null | undefined): string {
  if (!applied) return "Fee structure saved. Students' bills are unchanged until you apply it.";
  const parts = [
    applied.created ? `${applied.created} billed` : '',
    applied.updated ? `${applied.updated} updated` : '',
    applied.adjusted ? `${applied.adjusted} left as adjusted` : '',
  ].filter(Boolean);
  return parts.length
    ? `Fees applied: ${parts.join(', ')}.`
    : 'Fees applied. Nothing needed changing.';
}

/** The structure's line names, each once (compared without case), as the grid shows them. */
export function feeLineNames(structure: FeeStructure | null): string[] {
  return gridOf(structure, [])
    .rows.map((r) => r.name.trim())
    .filter(Boolean);
}
