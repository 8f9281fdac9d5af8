import { counted } from '@tvh/common/naming/counted';
import { useState } from 'react';
import { TRUTH_VALUE_CHOICES, truthTableHtml, truthVariables } from './latexBuilders';
import type { TypingTarget } from './typingTarget';
import { dialogButton } from '../dialog/dialogButtons';
import styles from './MathsDialog.module.css';

export interface TruthTableBuilderProps {
  onFocusBox: (target: TypingTarget) => void;
  /** Absent in edit mode, where a table cannot replace a formula. */
  onInsertHtml?: (html: string) => void;
}

export function TruthTableBuilder({ onFocusBox, onInsertHtml }: TruthTableBuilderProps) {
  const [variablesText, setVariablesText] = useState('p, q');
  const [extras, setExtras] = useState<string[]>(['p \\land q']);
  const [valuesIndex, setValuesIndex] = useState(0);
  const variables = truthVariables(variablesText);
  const n = variables.length;
  const setExtra = (i: number, value: string) =>
    setExtras((list) => list.map((v, j) => (j === i ? value : v)));

  return (
    <section className={styles.builder} aria-label="Truth table">
      <h3 className={styles.builderTitle}>Truth table</h3>
      <div className={styles.builderRow}>
        <label className={styles.inline}>
          Variables
          <input
            className={styles.cell}
            placeholder="p, q, r"
            value={variablesText}
            spellCheck={false}
            onChange={(e) => setVariablesText(e.target.value)}
          />
        </label>
        <span className={styles.hint}>
          {counted(n, 'variable')}, {2 ** n} rows (up to 5)
        </span>
      </div>
      <div className={styles.chips} role="group" aria-label="Values">
        <span>Values</span>
        {TRUTH_VALUE_CHOICES.map((choice, i) => (
          <button
            key={choice.label}
            type="button"
            aria-pressed={valuesIndex === i}
            className={valuesIndex === i ? styles.chipOn : styles.chip}
            onClick={() => setValuesIndex(i)}
          >
            {choice.label}
          </button>
        ))}
      </div>
      <p className={styles.hint}>
        Extra columns, left empty to be filled in (use the symbols above):
      </p>
      {extras.map((extra, i) => (
        <div key={i} className={styles.builderRow}>
          <input
            className={styles.cell}
            aria-label={`Extra column ${i + 1}`}
            placeholder="p \land q"
            value={extra}
            spellCheck={false}
            onChange={(e) => setExtra(i, e.target.value)}
            onFocus={(e) =>
              onFocusBox({ element: e.currentTarget, setValue: (v) => setExtra(i, v) })
            }
          />
          <button
            type="button"
            title="Remove column"
            aria-label="Remove column"
            className={styles.chip}
            onClick={() => setExtras((list) => list.filter((_, j) => j !== i))}
          >
            ×
          </button>
        </div>
      ))}
      <div className={styles.builderRow}>
        <button type="button" className={styles.chip} onClick={() => setExtras((l) => [...l, ''])}>
          + Column
        </button>
        {onInsertHtml && (
          <button
            type="button"
            className={dialogButton.secondary}
            disabled={n === 0}
            onClick={() =>
              onInsertHtml(truthTableHtml(variables, extras, TRUTH_VALUE_CHOICES[valuesIndex]))
            }
          >
            Insert table into the text
          </button>
        )}
      </div>
    </section>
  );
}
