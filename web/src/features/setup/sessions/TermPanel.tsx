import { KitButton } from '@/ui/kit/KitButton';
import { KitInput, KitSelect } from '@/ui/kit/KitControls';
import { KitField } from '@/ui/kit/KitField';
import { confirmDelete } from '@/ui/confirm/confirmAction';
import {
  TERM_NAMES,
  cassTotal,
  termDates,
  cassTotalsHundred,
  type CassComponent,
  type Holiday,
  type Term,
} from './sessionModel';
import { nextRowKey } from './rowKeys';
import { useRunning } from './useRunning';
import styles from './TermPanel.module.css';

export interface TermPanelProps {
  term: Term;
  index: number;
  isCurrent: boolean;
  changed: boolean;
  /** The session is active and this is not its current term. */
  canMakeCurrent: boolean;
  onChange(term: Term): void;
  onMakeCurrent(): void;
  onSave(): Promise<unknown>;
  onDelete(): Promise<unknown>;
}

const rowKey = (row: { id?: string; key?: string }, i: number) => row.id ?? row.key ?? `row-${i}`;

export function confirmRemoval(what: 'Session' | 'Term') {
  return confirmDelete(`Delete ${what}?\nThis action can't be reversed`);
}

export function TermPanel({
  term,
  index,
  isCurrent,
  changed,
  canMakeCurrent,
  onChange,
  onMakeCurrent,
  onSave,
  onDelete,
}: TermPanelProps) {
  const [saving, runSave] = useRunning();
  const [deleting, runDelete] = useRunning();
  const total = cassTotal(term.cass);
  const dates = termDates(term);
  // A name the wizard took from another education system stays choosable.
  const names =
    term.name && !TERM_NAMES.includes(term.name) ? [term.name, ...TERM_NAMES] : TERM_NAMES;

  const setCass = (i: number, patch: Partial<CassComponent>) =>
    onChange({ ...term, cass: term.cass.map((c, j) => (j === i ? { ...c, ...patch } : c)) });
  const setHoliday = (i: number, patch: Partial<Holiday>) =>
    onChange({
      ...term,
      holidays: term.holidays.map((h, j) => (j === i ? { ...h, ...patch } : h)),
    });

  const save = () => runSave(onSave);
  const remove = async () => {
    if (!(await confirmRemoval('Term'))) return;
    await runDelete(onDelete);
  };

  return (
    <article className={styles.panel} aria-label={term.name || `Term ${index + 1}`}>
      <header className={styles.head}>
        <span className={styles.badge}>T{index + 1}</span>
        <span className={styles.name}>{term.name || `Term ${index + 1}`}</span>
        {isCurrent ? <span className={styles.current}>Current</span> : null}
        {changed ? (
          <span className={styles.dot} title="Unsaved changes" aria-label="Unsaved changes" />
        ) : null}
        {dates ? <span className={styles.dates}>{dates}</span> : null}
      </header>

      <div className={styles.grid}>
        <KitField label="Term Name">
          <KitSelect
            value={term.name}
            onChange={(e) => onChange({ ...term, name: e.target.value })}
            placeholder="Select term"
            options={names.map((n) => [n, n] as const)}
          />
        </KitField>
        <KitField label="Start Date">
          <KitInput
            type="date"
            value={term.start ?? ''}
            onChange={(e) => onChange({ ...term, start: e.target.value || null })}
          />
        </KitField>
        <KitField label="End Date">
          <KitInput
            type="date"
            value={term.end ?? ''}
            onChange={(e) => onChange({ ...term, end: e.target.value || null })}
          />
        </KitField>
      </div>

      <section className={styles.section}>
        <div className={styles.sectionHead}>
          <h4 className={styles.sectionTitle}>Continuous Assessment (CASS)</h4>
          <span className={cassTotalsHundred(term.cass) ? styles.total : styles.totalBad}>
            Total: {Number(total.toFixed(2))}%
            {cassTotalsHundred(term.cass) ? '' : ' ⚠ Must equal 100%'}
          </span>
        </div>
        <p className={styles.hint}>
          The date is optional: the day scores for that component should be entered by.
        </p>
        {term.cass.map((c, i) => (
          <div key={rowKey(c, i)} className={styles.cassRow}>
            <KitInput
              aria-label="Component name"
              placeholder="Name (e.g. CA 1)"
              value={c.name}
              onChange={(e) => setCass(i, { name: e.target.value })}
            />
            <span className={styles.percent}>
              <KitInput
                aria-label="Percentage"
                type="number"
                min={1}
                max={100}
                value={c.percentage ?? ''}
                onChange={(e) =>
                  setCass(i, { percentage: e.target.value === '' ? null : Number(e.target.value) })
                }
              />
              <span>%</span>
            </span>
            <KitInput
              type="date"
              aria-label="Scores due by"
              title="Scores due by (optional)"
              value={c.dueDate ?? ''}
              onChange={(e) => setCass(i, { dueDate: e.target.value || null })}
            />
            <button
              type="button"
              className={styles.remove}
              aria-label="Remove component"
              onClick={() => onChange({ ...term, cass: term.cass.filter((_c, j) => j !== i) })}
            >
              ×
            </button>
          </div>
        ))}
        <KitButton
          kind="ghost"
          onClick={() =>
            onChange({
              ...term,
              cass: [...term.cass, { key: nextRowKey(), name: '', percentage: 10, dueDate: null }],
            })
          }
        >
          + Add CASS Component
        </KitButton>
      </section>

      <section className={styles.section}>
        <h4 className={styles.sectionTitle}>Holidays &amp; Breaks</h4>
        {term.holidays.length > 0 ? (
          <div className={styles.holidayHead} aria-hidden="true">
            <span>Name</span>
            <span>Start</span>
            <span>End</span>
            <span />
          </div>
        ) : null}
        {term.holidays.map((h, i) => (
          <div key={rowKey(h, i)} className={styles.holidayRow}>
            <KitInput
              aria-label="Holiday name"
              placeholder="Holiday name"
              value={h.title}
              onChange={(e) => setHoliday(i, { title: e.target.value })}
            />
            <KitInput
              type="date"
              aria-label="Holiday start"
              value={h.startDate ?? ''}
              onChange={(e) => setHoliday(i, { startDate: e.target.value || null })}
            />
            <KitInput
              type="date"
              aria-label="Holiday end"
              value={h.endDate ?? ''}
              onChange={(e) => setHoliday(i, { endDate: e.target.value || null })}
            />
            <button
              type="button"
              className={styles.remove}
              aria-label="Remove holiday"
              onClick={() =>
                onChange({ ...term, holidays: term.holidays.filter((_h, j) => j !== i) })
              }
            >
              ×
            </button>
          </div>
        ))}
        <KitButton
          kind="ghost"
          onClick={() =>
            onChange({
              ...term,
              holidays: [
                ...term.holidays,
                { key: nextRowKey(), title: '', startDate: null, endDate: null },
              ],
            })
          }
        >
          + Add Holiday
        </KitButton>
      </section>

      <footer className={styles.actions}>
        {canMakeCurrent ? (
          <KitButton kind="ghost" onClick={onMakeCurrent}>
            Set as Current Term
          </KitButton>
        ) : null}
        <KitButton
          kind="danger"
          onClick={() => void remove()}
          busy={deleting}
          busyLabel="Deleting…"
        >
          Delete Term
        </KitButton>
        {changed ? (
          <KitButton onClick={() => void save()} busy={saving} busyLabel="Saving…">
            Save Term
          </KitButton>
        ) : null}
      </footer>
    </article>
  );
}
