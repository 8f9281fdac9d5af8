// "Resolve Week <n> Conflict": the two stored edits side by side, a base version, and single
// fields taken from the other one.
import { useState } from 'react';
import { KitButton, KitModal, KitTable, type KitColumn } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  applyLabel,
  CONFLICT_FIELDS,
  fieldChoicesOf,
  NO_CHOICE,
  pickBase,
  pickField,
  type ConflictField,
  type Side,
} from '../curriculum/conflictChoice';
import styles from './Scheme.module.css';

type Row = Record<string, unknown>;

export const editorName = (v: unknown) => {
  const p = v as { firstName?: string; lastName?: string } | null;
  const name = `${p?.firstName ?? ''} ${p?.lastName ?? ''}`.trim();
  return name || 'Unknown';
};

export const editedAtText = (v: unknown) => {
  const t = typeof v === 'string' ? Date.parse(v) : NaN;
  return Number.isFinite(t) ? formatDate(t, true) : '—';
};

/** A stored version's value of a field, as the administrator reads it. */
export function fieldText(version: Row, field: ConflictField): string {
  if (field === 'topics') {
    const rows = (Array.isArray(version.topics) ? version.topics : []) as Array<{
      strand?: string | null;
      topic?: { title?: string } | null;
    }>;
    const named = rows.filter((r) => r.topic?.title);
    if (named.length)
      return named
        .map((r) => (r.strand ? `${r.strand}: ${r.topic!.title}` : r.topic!.title))
        .join(' · ');
    return (version.topic as { title?: string } | null)?.title || '—';
  }
  if (field === 'resources') {
    const list = Array.isArray(version.resources) ? (version.resources as string[]) : [];
    return list.length ? list.join(' · ') : '—';
  }
  const value = version[field];
  return typeof value === 'string' && value ? value : '—';
}

const SIDES: Array<[Side, string]> = [
  ['FIRST', 'Version A'],
  ['SECOND', 'Version B'],
];

export function ResolveConflictDialog({
  week,
  adminId,
  applying,
  onApply,
  onClose,
}: {
  week: Row;
  adminId: string | null;
  applying: boolean;
  onApply: (input: Record<string, unknown>) => void;
  onClose: () => void;
}) {
  const [choice, setChoice] = useState(NO_CHOICE);
  const versions = (Array.isArray(week.conflictVersions) ? week.conflictVersions : []) as Row[];
  const title = `Resolve Week ${String(week.weekNumber)} Conflict`;
  if (versions.length < 2)
    return (
      <KitModal title={title} onClose={onClose}>
        <p className={styles.alert}>
          Conflict state malformed — expected two stored versions but found {versions.length}.
          Refresh or contact support.
        </p>
      </KitModal>
    );
  const [a, b] = versions;
  const byside: Record<Side, Row> = { FIRST: a, SECOND: b };
  const columns: KitColumn<(typeof CONFLICT_FIELDS)[number]>[] = [
    { head: 'Field', cell: ([, label]) => label },
    ...SIDES.map(([side, label]) => ({
      head: label,
      cell: ([field]: (typeof CONFLICT_FIELDS)[number]) => {
        const taken = choice.base !== null && (choice.overrides[field] ?? choice.base) === side;
        return (
          <KitButton
            kind={taken ? 'primary' : 'ghost'}
            aria-pressed={taken}
            aria-label={`${label} ${CONFLICT_FIELDS.find(([f]) => f === field)![1]}`}
            disabled={!choice.base || applying}
            onClick={() => setChoice((c) => pickField(c, field, side))}
          >
            {fieldText(byside[side], field)}
          </KitButton>
        );
      },
    })),
  ];
  return (
    <KitModal
      title={title}
      onClose={onClose}
      onSave={() =>
        onApply({
          id: week.id,
          choice: choice.base,
          ...(fieldChoicesOf(choice) ? { fieldChoices: fieldChoicesOf(choice) } : {}),
          resolvedById: adminId,
          resolvedByModel: 'School',
        })
      }
      saving={applying}
      saveLabel={applyLabel(choice, false)}
      savingLabel="Applying…"
      canSave={!!choice.base}
    >
      <div className={styles.rows}>
        <p className={styles.muted}>
          Two teachers edited this week while offline. Pick a starting version, then override
          individual fields below if you want to keep pieces of both instead of discarding one
          wholesale.
        </p>
        <div className={styles.grid}>
          {SIDES.map(([side, label]) => {
            const v = byside[side];
            return (
              <section key={side} className={styles.panel} aria-label={label}>
                <div className={styles.headRow}>
                  <strong>{label}</strong>
                  <KitButton
                    kind={choice.base === side ? 'primary' : 'ghost'}
                    aria-pressed={choice.base === side}
                    disabled={applying}
                    onClick={() => setChoice(pickBase(side))}
                  >
                    {`Use ${label}`}
                  </KitButton>
                </div>
                <span className={styles.muted}>
                  {editorName(v.editedBy)} · {editedAtText(v.editedAt)}
                </span>
                {CONFLICT_FIELDS.map(([field, fieldLabel]) => (
                  <span key={field}>
                    <strong>{fieldLabel}</strong> {fieldText(v, field)}
                  </span>
                ))}
              </section>
            );
          })}
        </div>
        <KitTable columns={columns} rows={[...CONFLICT_FIELDS]} rowKey={([f]) => f} />
      </div>
    </KitModal>
  );
}
