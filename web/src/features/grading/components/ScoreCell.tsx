import { useState } from 'react';
import {
  applyCellInput,
  cellText,
  readCellInput,
  type CassStatus,
  type GridRow,
} from '../cassGrid';
import styles from './ScoreGrid.module.css';

export interface ScoreCellProps {
  percentage: number | undefined;
  status: CassStatus | undefined;
  weight: number;
  disabled: boolean;
  fromTest: boolean;
  label: string;
  onChange: (change: (row: GridRow, component: string) => GridRow) => void;
}

export const CELL_TIP = 'A mark, A for absent, or E for excused';
export const TEST_CELL_TIP = "From the student's own test. Change it by reviewing that test.";

/**
 * One mark. While typing it keeps the text as typed (a refused character is simply not taken);
 * leaving it shows the stored value again ("ABS", "EX", or the whole mark).
 */
export function ScoreCell({
  percentage,
  status,
  weight,
  disabled,
  fromTest,
  label,
  onChange,
}: ScoreCellProps) {
  const [typing, setTyping] = useState<string | null>(null);
  const shown = typing ?? cellText(percentage, status, weight);
  return (
    <input
      className={`${styles.cell} ${fromTest ? styles.fromTest : ''}`}
      aria-label={label}
      value={shown}
      placeholder="—"
      title={fromTest ? TEST_CELL_TIP : CELL_TIP}
      disabled={disabled || fromTest}
      inputMode="decimal"
      onFocus={() => setTyping(cellText(percentage, status, weight))}
      onBlur={() => setTyping(null)}
      onChange={(event) => {
        const input = readCellInput(event.target.value, weight);
        if (input.kind === 'invalid') return;
        setTyping(event.target.value);
        onChange((row, component) => applyCellInput(row, component, input));
      }}
    />
  );
}
