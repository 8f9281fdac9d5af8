// The sick-bay log, kept only on the server: the administrator's page and the delegated screen of
// staff holding MANAGE_HEALTH. Every change is sent at once and the list read again after it.
import { useQuery } from '@apollo/client';
import { Eye, Pencil, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { DELETE_HEALTH_VISIT, HEALTH_VISITS, SAVE_HEALTH_VISIT } from '../api/welfareDocuments';
import {
  confirmDelete,
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitPage,
  KitTable,
  KitToolbar,
  type KitColumn,
} from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import type { StaffRole } from '@/ui/permissions';
import {
  outcomeTone,
  sinceBound,
  visitInput,
  whoLine,
  type HealthVisit,
  type VisitDraft,
} from './sickBayRules';
import { VisitForm, VisitView } from './VisitDialogs';
import styles from './SickBay.module.css';

// A read after a change is always sent anew, never answered by an identical read that left
// before the change.
const FRESH_READ = { queryDeduplication: false } as const;

type Editing = { visit: HealthVisit | null } | null;

/** The same screen for the administrator and for staff; `role` only says who opened it. */
export function SickBayPage(_props: { role?: StaffRole }) {
  const send = useToastedMutation();
  const [search, setSearch] = useState('');
  const [since, setSince] = useState('');
  const [editing, setEditing] = useState<Editing>(null);
  const [viewing, setViewing] = useState<HealthVisit | null>(null);
  const trimmed = search.trim();
  const list = useQuery(HEALTH_VISITS, {
    variables: { search: trimmed || undefined, from: sinceBound(since) },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });
  const rows = list.data?.healthVisits ?? [];

  const save = async (draft: VisitDraft) => {
    const id = editing?.visit?.id ?? null;
    const input = visitInput(draft, id !== null);
    const saved = await send(
      SAVE_HEALTH_VISIT,
      id ? { id, input } : { input },
      id ? 'Visit updated' : 'Visit recorded',
    );
    if (saved) void list.refetch();
    return saved !== null;
  };

  const remove = async (visit: HealthVisit) => {
    if (!(await confirmDelete(`Delete the visit by ${visit.patientName}?`))) return;
    const done = await send(DELETE_HEALTH_VISIT, { id: visit.id }, 'Visit deleted');
    if (done) void list.refetch();
  };

  const columns: KitColumn<HealthVisit>[] = [
    {
      head: 'When',
      cell: (v) => <span className={styles.cell}>{formatDate(v.visitedAt, true)}</span>,
    },
    {
      head: 'Who',
      cell: (v) => (
        <div className={styles.cell}>
          <strong>{v.patientName}</strong>
          <span className={styles.sub}>{whoLine(v)}</span>
        </div>
      ),
    },
    {
      head: 'Complaint',
      cell: (v) => (
        <div className={styles.cell}>
          <span>{v.complaint}</span>
          {v.temperature !== null && v.temperature !== undefined ? (
            <span className={styles.sub}>{`${v.temperature} °C`}</span>
          ) : null}
        </div>
      ),
    },
    {
      head: 'Outcome',
      cell: (v) => (
        <div className={styles.cell}>
          <KitBadge tone={outcomeTone(v.outcome)}>{enumLabel(v.outcome ?? '')}</KitBadge>
          {v.guardianNotified ? <span className={styles.sub}>Guardian told</span> : null}
        </div>
      ),
    },
    {
      head: 'Recorded by',
      cell: (v) => <span className={styles.cell}>{v.recordedByName ?? ''}</span>,
    },
    {
      head: '',
      cell: (v) => (
        <div className={styles.actions} role="group" aria-label={`Visit by ${v.patientName}`}>
          <KitButton kind="ghost" onClick={() => setViewing(v)}>
            <Eye size={14} aria-hidden /> View
          </KitButton>
          <KitButton kind="ghost" onClick={() => setEditing({ visit: v })}>
            <Pencil size={14} aria-hidden /> Edit
          </KitButton>
          <KitButton kind="ghost" onClick={() => void remove(v)}>
            <Trash2 size={14} aria-hidden /> Delete
          </KitButton>
        </div>
      ),
    },
  ];

  return (
    <KitPage
      title="Sick Bay"
      hint="Visits to the sick bay by students and staff. Needs an internet connection."
      actions={
        <KitButton onClick={() => setEditing({ visit: null })}>
          <Plus size={16} aria-hidden /> Record a visit
        </KitButton>
      }
    >
      <div className={styles.stack}>
        <KitToolbar>
          <KitField label="Search">
            <KitInput
              type="search"
              value={search}
              placeholder="Name or complaint"
              onChange={(e) => setSearch(e.target.value)}
            />
          </KitField>
          <KitField label="Since">
            <KitInput type="date" value={since} onChange={(e) => setSince(e.target.value)} />
          </KitField>
        </KitToolbar>
        <KitTable
          columns={columns}
          rows={rows}
          state={{ loading: list.loading, error: list.error }}
          empty="No visits recorded."
        />
      </div>
      {editing ? (
        <VisitForm visit={editing.visit} onSave={save} onClose={() => setEditing(null)} />
      ) : null}
      {viewing ? <VisitView visit={viewing} onClose={() => setViewing(null)} /> : null}
    </KitPage>
  );
}
