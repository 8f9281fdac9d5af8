// Scholarships awarded to students: the local list, with awards, edits and revocations made on
// the server and brought in at once.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { AWARD_SCHOLARSHIP, REVOKE_SCHOLARSHIP, UPDATE_SCHOLARSHIP } from '../api/financeDocuments';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import {
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitPage,
  KitSelect,
  KitTextArea,
  KitToolbar,
  useNotify,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { moneyAmount } from '@tvh/common/money/moneyText';
import { LocalStudentPicker, type PickedStudent } from '@/ui/students/LocalStudentPicker';
import {
  filterScholarships,
  isExpired,
  scholarshipInput,
  scholarshipStudent,
  statusOf,
  type ScholarshipDraft,
  type ScholarshipRow,
  type StatusFilter,
  type TypeFilter,
} from '../scholarshipRules';
import styles from './ScholarshipsPage.module.css';

type Dialog =
  | { kind: 'award' }
  | { kind: 'edit'; row: ScholarshipRow }
  | { kind: 'detail'; row: ScholarshipRow };

export function ScholarshipsPage({ now = () => new Date() }: { now?: () => Date }) {
  const online = useIsOnline();
  const notify = useNotify();
  const engine = useSyncEngine();
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState<StatusFilter>('ALL');
  const [type, setType] = useState<TypeFilter>('ANY');
  const [dialog, setDialog] = useState<Dialog | null>(null);
  // The pull of scholarships carries no school (the local database is the signed-in school's
  // alone), so the list is not filtered by one: a filter would hide every award brought in.
  const list = useLoadFromDB({
    store: 'scholarships_with_details',
    pageSize: 200,
    orderBy: 'awarded_date DESC',
  });
  const rows = filterScholarships(list.items as unknown as ScholarshipRow[], search, status, type);
  const today = now();

  /** The server made the change: bring it in before the list reads again. */
  async function refreshed(text: string) {
    setDialog(null);
    notify('success', text);
    try {
      await engine.syncOne('scholarships');
    } catch (err) {
      console.warn('[Scholarships] sync after a change failed:', err);
    }
    await list.reload();
  }

  return (
    <KitPage
      title="Scholarships"
      hint="Award and manage student scholarships"
      actions={
        <KitButton
          disabled={!online}
          title={online ? undefined : 'Scholarship actions require an internet connection'}
          onClick={() => setDialog({ kind: 'award' })}
        >
          Award Scholarship
        </KitButton>
      }
    >
      <KitToolbar>
        <KitInput
          aria-label="Search"
          placeholder="Search by student or scholarship name…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        {/* "All" alone says nothing: the filters are named where they are seen. */}
        <KitField label="Status">
          <KitSelect
            value={status}
            options={[
              ['ALL', 'All'],
              ['ACTIVE', 'Active'],
              ['REVOKED', 'Revoked (Past)'],
            ]}
            onChange={(e) => setStatus(e.target.value as StatusFilter)}
          />
        </KitField>
        <KitField label="Type">
          <KitSelect
            value={type}
            options={[
              ['ANY', 'Any type'],
              ['FULL', 'Full'],
              ['PARTIAL', 'Partial'],
            ]}
            onChange={(e) => setType(e.target.value as TypeFilter)}
          />
        </KitField>
      </KitToolbar>
      {rows.length === 0 ? (
        <p className={styles.empty}>{list.firstReadDone ? 'No scholarships found' : 'Loading…'}</p>
      ) : (
        <ul className={styles.list} aria-label="Scholarships">
          {rows.map((row) => {
            const state = statusOf(row);
            return (
              <li key={row.id}>
                <button
                  type="button"
                  className={styles.row}
                  onClick={() => setDialog({ kind: 'detail', row })}
                >
                  <span className={styles.text}>
                    <span className={styles.title}>
                      {scholarshipStudent(row)}
                      <KitBadge tone={(row.type || 'FULL') === 'FULL' ? 'ok' : 'muted'}>
                        {row.type || 'FULL'}
                      </KitBadge>
                      {isExpired(row, today) ? <KitBadge tone="warn">EXPIRED</KitBadge> : null}
                    </span>
                    <span className={styles.detail}>
                      {`${row.name ?? ''} · ${moneyAmount(row.amount)}${row.sponsor ? ` · ${row.sponsor}` : ''}`}
                    </span>
                  </span>
                  <KitBadge tone={state === 'REVOKED' ? 'bad' : 'ok'}>{state}</KitBadge>
                </button>
              </li>
            );
          })}
        </ul>
      )}
      {dialog?.kind === 'award' || dialog?.kind === 'edit' ? (
        <ScholarshipForm
          row={dialog.kind === 'edit' ? dialog.row : null}
          onClose={() => setDialog(null)}
          onSaved={(text) => void refreshed(text)}
        />
      ) : null}
      {dialog?.kind === 'detail' ? (
        <ScholarshipDetail
          row={dialog.row}
          onClose={() => setDialog(null)}
          onEdit={() => setDialog({ kind: 'edit', row: dialog.row })}
          onRevoked={() => void refreshed('Scholarship revoked')}
        />
      ) : null}
    </KitPage>
  );
}

const dayOf = (v: string | null | undefined) => (v ? v.slice(0, 10) : '');

function ScholarshipForm({
  row,
  onClose,
  onSaved,
}: {
  row: ScholarshipRow | null;
  onClose(): void;
  onSaved(text: string): void;
}) {
  const client = useApolloClient();
  const awarding = !row;
  const [student, setStudent] = useState<PickedStudent | null>(null);
  const [draft, setDraft] = useState<ScholarshipDraft>({
    studentId: null,
    name: row?.name ?? '',
    type: row?.type || 'FULL',
    amount: row?.amount !== undefined && row?.amount !== null ? String(row.amount) : '',
    sponsor: row?.sponsor ?? '',
    eligibilityCriteria: row?.eligibilityCriteria ?? '',
    description: row?.description ?? '',
    awardedDate: dayOf(row?.awardedDate),
    expirationDate: dayOf(row?.expirationDate),
  });
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const set = (patch: Partial<ScholarshipDraft>) => setDraft((d) => ({ ...d, ...patch }));

  async function save() {
    const checked = scholarshipInput({ ...draft, studentId: student?.id ?? null }, awarding);
    if ('error' in checked) {
      setError(checked.error);
      return;
    }
    setSaving(true);
    setError(null);
    try {
      await mutateOrThrow(client, awarding ? AWARD_SCHOLARSHIP : UPDATE_SCHOLARSHIP, {
        input: awarding ? checked.input : { ...checked.input, id: row.id },
      });
      onSaved(awarding ? 'Scholarship awarded' : 'Scholarship updated');
    } catch (err) {
      setError(
        serverErrorText(
          err,
          awarding ? 'Could not award the scholarship.' : 'Could not update the scholarship.',
        ),
      );
      setSaving(false);
    }
  }

  return (
    <KitModal
      title={awarding ? 'Award Scholarship' : 'Edit Scholarship'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel={awarding ? 'Award' : 'Save'}
    >
      {awarding ? <LocalStudentPicker value={student} onChange={setStudent} /> : null}
      <KitField label="Scholarship Name">
        <KitInput
          placeholder="e.g. Merit Scholarship"
          value={draft.name}
          onChange={(e) => set({ name: e.target.value })}
        />
      </KitField>
      <KitField label="Type">
        <KitSelect
          value={draft.type}
          options={[
            ['FULL', 'Full'],
            ['PARTIAL', 'Partial'],
          ]}
          onChange={(e) => set({ type: e.target.value })}
        />
      </KitField>
      <KitField label="Amount">
        <KitInput
          type="number"
          min={0}
          step={0.01}
          value={draft.amount}
          onChange={(e) => set({ amount: e.target.value })}
        />
      </KitField>
      <KitField label="Sponsor (optional)">
        <KitInput
          placeholder="e.g. Alumni Association"
          value={draft.sponsor}
          onChange={(e) => set({ sponsor: e.target.value })}
        />
      </KitField>
      <KitField label="Eligibility Criteria (optional)">
        <KitTextArea
          value={draft.eligibilityCriteria}
          onChange={(e) => set({ eligibilityCriteria: e.target.value })}
        />
      </KitField>
      <KitField label="Description (optional)">
        <KitTextArea
          value={draft.description}
          onChange={(e) => set({ description: e.target.value })}
        />
      </KitField>
      <KitField label="Awarded Date">
        <KitInput
          type="date"
          value={draft.awardedDate}
          onChange={(e) => set({ awardedDate: e.target.value })}
        />
      </KitField>
      <KitField label="Expiration Date (optional)">
        <KitInput
          type="date"
          value={draft.expirationDate}
          onChange={(e) => set({ expirationDate: e.target.value })}
        />
      </KitField>
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
    </KitModal>
  );
}

function ScholarshipDetail({
  row,
  onClose,
  onEdit,
  onRevoked,
}: {
  row: ScholarshipRow;
  onClose(): void;
  onEdit(): void;
  onRevoked(): void;
}) {
  const client = useApolloClient();
  const online = useIsOnline();
  const [revoking, setRevoking] = useState(false);
  const [reason, setReason] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const revoked = statusOf(row) === 'REVOKED';

  async function revoke() {
    setBusy(true);
    setError(null);
    const trimmed = reason.trim();
    try {
      await mutateOrThrow(client, REVOKE_SCHOLARSHIP, {
        id: row.id,
        ...(trimmed ? { reason: trimmed } : {}),
      });
      onRevoked();
    } catch (err) {
      setError(serverErrorText(err, 'Could not revoke the scholarship.'));
      setBusy(false);
    }
  }

  return (
    <KitModal title={scholarshipStudent(row)} onClose={onClose}>
      <dl className={styles.facts}>
        <dt>Scholarship</dt>
        <dd>{row.name || '—'}</dd>
        <dt>Type</dt>
        <dd>{row.type || 'FULL'}</dd>
        <dt>Amount</dt>
        <dd>{moneyAmount(row.amount)}</dd>
        <dt>Sponsor</dt>
        <dd>{row.sponsor || '—'}</dd>
        <dt>Eligibility</dt>
        <dd>{row.eligibilityCriteria || '—'}</dd>
        <dt>Description</dt>
        <dd>{row.description || '—'}</dd>
        <dt>Awarded</dt>
        <dd>{row.awardedDate ? formatDate(row.awardedDate) : '—'}</dd>
        <dt>Expires</dt>
        <dd>{row.expirationDate ? formatDate(row.expirationDate) : '—'}</dd>
        <dt>Status</dt>
        <dd>{statusOf(row)}</dd>
        {revoked ? (
          <>
            <dt>Revoke Reason</dt>
            <dd>{row.revokedReason || '—'}</dd>
          </>
        ) : null}
      </dl>
      {revoked ? null : revoking ? (
        <div className={styles.revoke}>
          <KitField label="Reason (optional)">
            <KitTextArea
              placeholder="Why is this scholarship being revoked?"
              value={reason}
              onChange={(e) => setReason(e.target.value)}
            />
          </KitField>
          <div className={styles.actions}>
            <KitButton kind="ghost" disabled={busy} onClick={() => setRevoking(false)}>
              Cancel
            </KitButton>
            <KitButton
              kind="danger"
              busy={busy}
              onClick={() => void revoke()}
              busyLabel="Revoking…"
            >
              Confirm Revoke
            </KitButton>
          </div>
        </div>
      ) : (
        <div className={styles.actions}>
          <KitButton kind="danger" disabled={!online} onClick={() => setRevoking(true)}>
            Revoke
          </KitButton>
          <KitButton kind="ghost" disabled={!online} onClick={onEdit}>
            Edit
          </KitButton>
        </div>
      )}
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
    </KitModal>
  );
}
