// The grid of a term's fees: one row per fee, the all-classes column and a column for each class
// that pays its own complete list. Saving sends the whole structure; applying also bills students.
import type { ApolloClient } from '@apollo/client';
import { Plus, Trash2, X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { SAVE_FEE_STRUCTURE } from '@/sync/operations/financeDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import { KitButton, KitInput } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useFocusWhenShown } from '@/ui/kit/useFocusWhenShown';
import { naira } from '@tvh/common/money/moneyText';
import {
  ALL_CLASSES,
  addClassColumn,
  addRow,
  columnTotal,
  gridOf,
  gridProblem,
  removeClassColumn,
  removeRow,
  renameRow,
  saveInput,
  savedText,
  setCell,
  type FeeStructure,
} from '../feeStructureModel';
import type { FeeClass } from '../hooks/useFeeClasses';
import styles from './FeeStructureEditor.module.css';

export interface FeeStructureEditorProps {
  termId: string;
  termLabel: string;
  structure: FeeStructure | null;
  feeTypeNames: readonly string[];
  classes: readonly FeeClass[];
  unbilled: number;
  onSaved(text: string, applied: boolean): Promise<void> | void;
  onError(text: string): void;
  client: ApolloClient<unknown>;
}

export function FeeStructureEditor({
  termId,
  termLabel,
  structure,
  feeTypeNames,
  classes,
  unbilled,
  onSaved,
  onError,
  client,
}: FeeStructureEditorProps) {
  const [grid, setGrid] = useState(() => gridOf(structure, feeTypeNames));
  const [dirty, setDirty] = useState(false);
  const [saving, setSaving] = useState<'save' | 'apply' | null>(null);
  const body = useRef<HTMLTableSectionElement>(null);
  const focusWhenShown = useFocusWhenShown();
  // Fee types may arrive (or change) after the grid was drawn: an untouched grid takes them, an
  // edited one keeps what the user typed.
  const typesKey = JSON.stringify(feeTypeNames);
  useEffect(() => {
    if (!dirty) setGrid(gridOf(structure, JSON.parse(typesKey) as string[]));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only a new list of types reseeds
  }, [typesKey]);
  const edit = (next: typeof grid) => {
    setGrid(next);
    setDirty(true);
  };
  const nameOf = (id: string) => classes.find((c) => c.id === id)?.name ?? 'Class';
  const columns = [ALL_CLASSES, ...grid.classColumns];
  const freeClasses = classes.filter((c) => !grid.classColumns.includes(c.id));

  async function save(apply: boolean) {
    const problem = gridProblem(grid);
    if (problem) {
      onError(problem);
      return;
    }
    setSaving(apply ? 'apply' : 'save');
    try {
      const data = await mutateOrThrow(client, SAVE_FEE_STRUCTURE, {
        input: saveInput(grid, termId, apply),
      });
      const applied = data.saveFeeStructure?.applied ?? null;
      setDirty(false);
      await onSaved(savedText(applied), !!applied);
    } catch (err) {
      onError(serverErrorText(err, 'Could not save the fee structure.'));
    } finally {
      setSaving(null);
    }
  }

  const copied = !!structure?.copiedFromTermId && !structure.appliedAt;
  return (
    <div className={styles.editor}>
      <p className={styles.lead}>
        {`What every student owes for ${termLabel}. Add a class only if it pays something different.`}
        {copied
          ? ' These amounts were copied from the previous term; check them before applying.'
          : ''}
        {unbilled === 1
          ? ' 1 student has no bill for this term yet.'
          : unbilled > 1
            ? ` ${unbilled} students have no bill for this term yet.`
            : ''}
      </p>
      <div className={styles.wrap}>
        <table className={styles.grid}>
          <thead>
            <tr>
              <th>Fee</th>
              {columns.map((key) => (
                <th key={key} className={styles.amountHead}>
                  {key === ALL_CLASSES ? (
                    'All classes'
                  ) : (
                    <span className={styles.classHead}>
                      {nameOf(key)}
                      <button
                        type="button"
                        className={styles.iconButton}
                        title="Back to the all-classes fees"
                        aria-label={`Back to the all-classes fees: ${nameOf(key)}`}
                        onClick={() => edit(removeClassColumn(grid, key))}
                      >
                        <X size={14} aria-hidden />
                      </button>
                    </span>
                  )}
                </th>
              ))}
              <th>
                <span className={styles.hidden}>Remove</span>
              </th>
            </tr>
          </thead>
          <tbody ref={body}>
            {grid.rows.map((row) => (
              <tr key={row.id} data-row={row.id}>
                <td>
                  <KitInput
                    aria-label="Fee name"
                    placeholder="Fee name"
                    value={row.name}
                    onChange={(e) => edit(renameRow(grid, row.id, e.target.value))}
                  />
                </td>
                {columns.map((key) => (
                  <td key={key}>
                    <KitInput
                      aria-label={`${row.name || 'Fee'} — ${key === ALL_CLASSES ? 'All classes' : nameOf(key)}`}
                      type="number"
                      min={0}
                      step={0.01}
                      placeholder="0"
                      className={styles.amount}
                      value={grid.amounts[key]?.[row.id] ?? ''}
                      onChange={(e) => edit(setCell(grid, key, row.id, e.target.value))}
                    />
                  </td>
                ))}
                <td>
                  <button
                    type="button"
                    className={styles.iconButton}
                    title="Remove this fee"
                    aria-label={`Remove ${row.name || 'this fee'}`}
                    onClick={() => edit(removeRow(grid, row.id))}
                  >
                    <Trash2 size={16} aria-hidden />
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr>
              <th scope="row">Total per student</th>
              {columns.map((key) => (
                <td key={key} className={styles.total} data-column={key}>
                  {naira(columnTotal(grid, key))}
                </td>
              ))}
              <td />
            </tr>
          </tfoot>
        </table>
      </div>
      <div className={styles.tools}>
        <KitButton
          kind="ghost"
          onClick={() => {
            const next = addRow(grid);
            const id = next.rows[next.rows.length - 1].id;
            focusWhenShown(() =>
              body.current?.querySelector<HTMLElement>(
                `[data-row="${id}"] input[aria-label="Fee name"]`,
              ),
            );
            edit(next);
          }}
        >
          <Plus size={16} aria-hidden /> Add a fee
        </KitButton>
        {freeClasses.length ? (
          <label className={styles.inline}>
            <span className={styles.hidden}>Give a class its own fees</span>
            <select
              value=""
              onChange={(e) => e.target.value && edit(addClassColumn(grid, e.target.value))}
            >
              <option value="">Give a class its own fees…</option>
              {freeClasses.map((c) => (
                <option key={c.id} value={c.id}>
                  {c.name}
                </option>
              ))}
            </select>
          </label>
        ) : null}
        <label className={styles.inline}>
          <span>Due date (optional)</span>
          <KitInput
            type="date"
            value={grid.dueDate}
            onChange={(e) => edit({ ...grid, dueDate: e.target.value })}
          />
        </label>
      </div>
      <p className={styles.status}>
        {structure?.appliedAt
          ? `Last applied to students on ${formatDate(structure.appliedAt)}.`
          : 'Not applied to students yet.'}
        {dirty ? ' You have unsaved changes.' : ''}
      </p>
      <div className={styles.actions}>
        <KitButton kind="ghost" busy={saving !== null} onClick={() => void save(false)}>
          {saving === 'save' ? 'Saving…' : 'Save only'}
        </KitButton>
        <KitButton
          busy={saving !== null}
          title="Writes every student's bill for this term. Students adjusted by hand keep their own fees."
          onClick={() => void save(true)}
        >
          {saving === 'apply' ? 'Saving…' : 'Save and apply to students'}
        </KitButton>
      </div>
    </div>
  );
}
