// The administrator's disciplinary records: the local copy, searched and filtered here, and
// saved and deleted through the server.
import { ChevronDown, ChevronRight, Plus, RefreshCw } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Prompt } from '@/ui/components/Prompt';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import {
  DisciplinaryRecordForm,
  IncidentAcknowledgements,
  disciplineLabel,
  type DisciplinaryRecordInput,
} from '@/ui/discipline';
import { CATEGORIES, SEVERITIES, STATUSES } from '@/ui/discipline/disciplineLabels';
import {
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitPage,
  KitSelect,
  useSchoolId,
  type KitBadgeTone,
} from '@/ui/kit';
import { SessionTermPicker } from '@/ui/sessions/SessionTermPicker';
import { sessionTermFilter } from '@tvh/common/sessions/sessionTermFilter';
import { useSessions } from '@/ui/sessions/useSessions';
import { useDisciplinaryActions } from '../hooks/useDisciplinaryActions';
import { cardFields, cardLine, studentNameOf, type ListedRecord } from '../model/disciplinaryCards';
import cards from '../components/cardList.module.css';
import styles from './AdminDisciplinaryReports.module.css';

// The list's chips differ from the read-only panel's on purpose: here an open incident is the
// administrator's to act on.
const PAGE_TONES: Record<string, KitBadgeTone> = {
  MINOR: 'muted',
  MODERATE: 'warn',
  MAJOR: 'bad',
  SEVERE: 'bad',
  OPEN: 'bad',
  ESCALATED: 'warn',
  RESOLVED: 'ok',
};
const toneOf = (v: unknown) => PAGE_TONES[String(v)] ?? 'muted';
const choices = (values: readonly string[]) => values.map((v) => [v, disciplineLabel(v)] as const);

export function AdminDisciplinaryReports() {
  const schoolId = useSchoolId('admin');
  const sessions = useSessions();
  const [search, setSearch] = useState('');
  const [choice, setChoice] = useState({ sessionId: '', termId: '' });
  const [category, setCategory] = useState('');
  const [severity, setSeverity] = useState('');
  const [status, setStatus] = useState('');
  const [open, setOpen] = useState<Set<string>>(new Set());
  const [form, setForm] = useState<{ record: ListedRecord | null } | null>(null);
  const [deleting, setDeleting] = useState<ListedRecord | null>(null);

  const currentTermId =
    sessions.sessions.find((s) => s.id === sessions.currentSessionId)?.currentTermId ?? null;
  const termId = sessionTermFilter(choice, sessions.termIdsOf);
  const list = useLoadFromDB<ListedRecord>({
    store: 'disciplinary_records_with_details',
    ftsStore: 'disciplinary_records',
    searchFields: ['title', 'description'],
    search: search.trim(),
    pageSize: 200,
    filters: {
      termId,
      category: category || undefined,
      severity: severity || undefined,
      status: status || undefined,
    },
    orderBy: 'updated_at DESC',
  });
  const actions = useDisciplinaryActions(schoolId, list.reload);
  const records = list.items;

  useEffect(() => {
    if (list.error) console.error('[AdminDisciplinaryReports] local read failed:', list.error);
  }, [list.error]);

  const toggle = (id: string) =>
    setOpen((now) => {
      const next = new Set(now);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  const save = async (input: DisciplinaryRecordInput) => {
    if (await actions.save(input)) setForm(null);
  };
  const confirmDelete = async () => {
    if (!deleting) return;
    const target = deleting;
    setDeleting(null);
    await actions.remove(target.id);
  };

  return (
    <KitPage
      title="Disciplinary records"
      hint="Log, review, and manage student disciplinary incidents"
      actions={
        <KitButton onClick={() => setForm({ record: null })}>
          <Plus size={14} aria-hidden /> New record
        </KitButton>
      }
    >
      <div className={styles.filters}>
        <KitInput
          aria-label="Search"
          placeholder="Search title or description…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <SessionTermPicker
          data={sessions}
          sessionId={choice.sessionId}
          termId={choice.termId}
          onChange={setChoice}
          allowAll
        />
        <KitField label="Category">
          <KitSelect
            value={category}
            placeholder="All categories"
            options={choices(CATEGORIES)}
            onChange={(e) => setCategory(e.target.value)}
          />
        </KitField>
        <KitField label="Severity">
          <KitSelect
            value={severity}
            placeholder="All severities"
            options={choices(SEVERITIES)}
            onChange={(e) => setSeverity(e.target.value)}
          />
        </KitField>
        <KitField label="Status">
          <KitSelect
            value={status}
            placeholder="All statuses"
            options={choices(STATUSES)}
            onChange={(e) => setStatus(e.target.value)}
          />
        </KitField>
        <KitButton kind="ghost" onClick={() => void list.reload()}>
          <RefreshCw size={14} aria-hidden /> Refresh
        </KitButton>
      </div>

      {list.loading && records.length === 0 ? (
        <p className={cards.muted} role="status">
          Loading…
        </p>
      ) : records.length === 0 ? (
        <p className={cards.muted}>No disciplinary records found.</p>
      ) : (
        <ul className={cards.list}>
          {records.map((r) => {
            const expanded = open.has(r.id);
            return (
              <li key={r.id} className={cards.card} aria-label={r.title ?? undefined}>
                <div className={cards.head}>
                  <div className={cards.who}>
                    <span className={cards.name}>{studentNameOf(r)}</span>
                    <span className={cards.muted}>{cardLine(r)}</span>
                  </div>
                  <KitBadge tone={toneOf(r.severity)}>{disciplineLabel(r.severity)}</KitBadge>
                  <KitBadge tone={toneOf(r.status)}>{disciplineLabel(r.status)}</KitBadge>
                  <button
                    type="button"
                    className={styles.expander}
                    aria-expanded={expanded}
                    aria-label={expanded ? 'Hide details' : 'Show details'}
                    onClick={() => toggle(r.id)}
                  >
                    {expanded ? <ChevronDown size={16} /> : <ChevronRight size={16} />}
                  </button>
                </div>
                {expanded ? (
                  <div className={cards.body}>
                    <dl className={styles.fields}>
                      {cardFields(r).map(([label, value]) => (
                        <div key={label} className={styles.field}>
                          <dt>{label}</dt>
                          <dd>{value}</dd>
                        </div>
                      ))}
                      <div className={styles.field}>
                        <dt>Acknowledged</dt>
                        <dd>
                          <IncidentAcknowledgements recordId={r.id} role="ADMIN" />
                        </dd>
                      </div>
                    </dl>
                    <div className={styles.buttons}>
                      <KitButton kind="ghost" onClick={() => setForm({ record: r })}>
                        Edit
                      </KitButton>
                      <KitButton kind="danger" onClick={() => setDeleting(r)}>
                        Delete
                      </KitButton>
                    </div>
                  </div>
                ) : null}
              </li>
            );
          })}
        </ul>
      )}

      {form ? (
        <DisciplinaryRecordForm
          record={form.record}
          sessionTerms={sessions}
          defaultTermId={currentTermId}
          saving={actions.saving}
          onClose={() => setForm(null)}
          onSave={(input) => void save(input)}
        />
      ) : null}
      <Prompt
        show={deleting !== null}
        setShow={(show) => {
          if (!show) setDeleting(null);
        }}
        header={deleting ? `Delete the disciplinary record "${deleting.title ?? ''}"?` : undefined}
        text="This cannot be undone."
        onClick={() => void confirmDelete()}
      />
    </KitPage>
  );
}
