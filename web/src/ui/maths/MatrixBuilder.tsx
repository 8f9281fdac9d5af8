import { useState } from 'react';
import {
  BRACKET_KINDS,
  MAX_MATRIX_SIDE,
  MIN_MATRIX_SIDE,
  matrixLatex,
  resizeGrid,
  type BracketKind,
} from './latexBuilders';
import type { TypingTarget } from './typingTarget';
import { dialogButton } from '../dialog/dialogButtons';
import styles from './MathsDialog.module.css';

export interface MatrixBuilderProps {
  onFocusBox: (target: TypingTarget) => void;
  onAdd: (latex: string) => void;
}

function Stepper({
  label,
  value,
  set,
}: {
  label: string;
  value: number;
  set: (n: number) => void;
}) {
  return (
    <span className={styles.stepper}>
      <span>{label}</span>
      <button
        type="button"
        title={`Fewer ${label.toLowerCase()}`}
        aria-label={`Fewer ${label.toLowerCase()}`}
        disabled={value <= MIN_MATRIX_SIDE}
        onClick={() => set(value - 1)}
      >
        −
      </button>
      <output aria-label={label}>{value}</output>
      <button
        type="button"
        title={`More ${label.toLowerCase()}`}
        aria-label={`More ${label.toLowerCase()}`}
        disabled={value >= MAX_MATRIX_SIDE}
        onClick={() => set(value + 1)}
      >
        +
      </button>
    </span>
  );
}

export function MatrixBuilder({ onFocusBox, onAdd }: MatrixBuilderProps) {
  const [grid, setGrid] = useState<string[][]>(() => resizeGrid([], 2, 2));
  const [kind, setKind] = useState<BracketKind>('pmatrix');
  const rows = grid.length;
  const columns = grid[0]?.length ?? 0;
  const setCell = (r: number, c: number, value: string) =>
    setGrid((g) => g.map((row, i) => (i === r ? row.map((v, j) => (j === c ? value : v)) : row)));
  const example = (r: number, c: number) =>
    kind === 'cases' ? (c === 0 ? '2x + y = 3' : '') : `a${r + 1}${c + 1}`;

  return (
    <section className={styles.builder} aria-label="Matrix, determinant or simultaneous equations">
      <h3 className={styles.builderTitle}>Matrix, determinant or simultaneous equations</h3>
      <div className={styles.builderRow}>
        <Stepper label="Rows" value={rows} set={(n) => setGrid((g) => resizeGrid(g, n, columns))} />
        <Stepper
          label="Columns"
          value={columns}
          set={(n) => setGrid((g) => resizeGrid(g, rows, n))}
        />
      </div>
      <div className={styles.chips}>
        {BRACKET_KINDS.map((b) => (
          <button
            key={b.kind}
            type="button"
            title={b.tooltip}
            aria-pressed={kind === b.kind}
            className={kind === b.kind ? styles.chipOn : styles.chip}
            onClick={() => setKind(b.kind)}
          >
            {b.chip}
          </button>
        ))}
      </div>
      <div className={styles.grid} data-columns={columns}>
        {grid.map((row, r) => (
          <div key={r} className={styles.gridRow}>
            {row.map((cell, c) => (
              <input
                key={c}
                className={styles.cell}
                aria-label={`Row ${r + 1}, column ${c + 1}`}
                placeholder={example(r, c)}
                value={cell}
                spellCheck={false}
                onChange={(e) => setCell(r, c, e.target.value)}
                onFocus={(e) =>
                  onFocusBox({ element: e.currentTarget, setValue: (v) => setCell(r, c, v) })
                }
              />
            ))}
          </div>
        ))}
      </div>
      <p className={styles.hint}>
        Type numbers or letters (2x, -3, 1/2). Click a symbol in another tab to put it in the box
        you are in.
      </p>
      <button
        type="button"
        className={dialogButton.secondary}
        onClick={() => onAdd(matrixLatex(grid, kind))}
      >
        Add to formula ↓
      </button>
    </section>
  );
}
