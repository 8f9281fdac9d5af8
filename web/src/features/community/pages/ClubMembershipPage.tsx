// One club's roster, dues, officers and activities; the roster actions need the server.
import { ArrowLeft, RefreshCw, UserMinus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useNavigate, useSearchParams } from 'react-router-dom';
import {
  ADD_CLUB_MEMBER,
  DECIDE_MEMBERSHIP,
  RECORD_DUES_PAYMENT,
  REMOVE_CLUB_MEMBER,
  WAIVE_DUES,
} from '../api/communityDocuments';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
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
  useNotify,
  type KitBadgeTone,
} from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import {
  useAllLocal,
  useClubList,
  useRosterAction,
  useLogClubActivity,
  type ClubRow,
} from '../api/useClubs';
import {
  addableStudents,
  duesChip,
  duesTone,
  PAYMENT_METHODS,
  validPayment,
  type DuesRecord,
} from '../model/clubRules';
import { dayText } from '../model/eventText';
import { spanOf, type SchoolEvent } from '../model/schoolEvent';
import { EmptyList } from '../components/ListControls';
import layout from '../components/communityLayout.module.css';
import styles from './ClubPages.module.css';

type Row = Record<string, unknown>;

const OFFLINE_NOTE =
  "You're offline — roster, dues, and officer changes require a connection and are disabled until you're back online.";
const TONES: Record<string, KitBadgeTone> = {
  good: 'ok',
  warning: 'warn',
  bad: 'bad',
  neutral: 'muted',
};
const idOf = (v: unknown) =>
  typeof v === 'string' ? v : v && typeof v === 'object' ? String((v as Row).id ?? '') : '';

export function ClubMembershipPage() {
  const [params] = useSearchParams();
  const clubId = params.get('clubId');
  return clubId ? <ClubRoster clubId={clubId} /> : <ClubPicker />;
}

function ClubPicker() {
  const navigate = useNavigate();
  const list = useClubList();
  const clubs = list.items
    .filter((c) => !c._deleted)
    .sort((a, b) => String(a.name ?? '').localeCompare(String(b.name ?? '')));
  return (
    <KitPage title="Membership & Dues" hint="Pick a club to manage">
      {clubs.length === 0 ? (
        <EmptyList
          ready={list.firstReadDone}
          empty="No clubs yet — create one on the Clubs tab first."
          loading="Loading clubs…"
        />
      ) : (
        <ul className={styles.cards} aria-label="Clubs">
          {clubs.map((c) => (
            <li key={c.id}>
              <button
                type="button"
                className={styles.pick}
                onClick={() => navigate(`?clubId=${c.id}`)}
              >
                <strong>{c.name}</strong>
                <span className={layout.meta}>{`${c.activeMemberCount ?? 0} active`}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </KitPage>
  );
}

type Dialog = { kind: 'add' } | { kind: 'pay' | 'waive'; student: Row } | { kind: 'activity' };

function ClubRoster({ clubId }: { clubId: string }) {
  const navigate = useNavigate();
  const engine = useOptionalSyncEngine();
  const list = useClubList();
  const students = useAllLocal('students');
  const roster = useRosterAction(list.reload);
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const activities = useLoadFromDB<SchoolEvent>({
    store: 'events',
    pageSize: 100,
    filters: { clubId },
  });

  const club = list.items.find((c) => c.id === clubId && !c._deleted) ?? null;
  const studentOf = (entry: Row): Row => {
    const own = entry.student;
    if (own && typeof own === 'object' && (own as Row).firstName) return own as Row;
    return students.find((s) => s.id === idOf(own)) ?? { id: idOf(own) };
  };
  const membership = (club?.membership ?? []) as Row[];
  const pending = membership.filter((m) => m.status === 'PENDING');
  const active = membership.filter((m) => m.status === 'ACTIVE');
  const officers = (club?.leadershipTeam ?? []) as Row[];
  const clubEvents = activities.items
    .filter((e) => !e._deleted)
    .sort((a, b) => String(b.startDate).localeCompare(String(a.startDate)));

  async function sync() {
    try {
      if (roster.online) await engine?.syncOne('clubs');
      await list.reload();
    } catch (err) {
      console.error('[ClubMembershipManager] sync failed:', err);
    }
  }

  if (!club)
    return (
      <KitPage title="Membership & Dues">
        <EmptyList ready={list.firstReadDone} empty="Club not found." loading="Loading…" />
      </KitPage>
    );

  const base = { club: clubId };
  const decide = (student: Row, decision: 'ACTIVE' | 'REJECTED') =>
    void roster.run(
      DECIDE_MEMBERSHIP,
      { ...base, student: student.id, decision, decidedBy: roster.recorder },
      decision === 'ACTIVE' ? 'Membership approved' : 'Membership rejected',
    );
  const max = club.maxMembers;

  return (
    <KitPage
      title={
        <span className={styles.rosterTitle}>
          <KitButton kind="ghost" onClick={() => navigate('/admin/clubs/membership')}>
            <ArrowLeft size={16} aria-hidden="true" /> All clubs
          </KitButton>
          {club.name}
        </span>
      }
      hint={`${active.length} active · ${pending.length} pending`}
      actions={
        <KitButton kind="ghost" onClick={() => void sync()}>
          <RefreshCw size={16} aria-hidden="true" /> {roster.online ? 'Sync now' : 'Offline'}
        </KitButton>
      }
    >
      {roster.online ? null : (
        <p className={layout.notice} role="status">
          {OFFLINE_NOTE}
        </p>
      )}
      {pending.length ? (
        <section className={styles.section} aria-label="Pending requests">
          <h2>{`Pending requests (${pending.length})`}</h2>
          <ul className={layout.rows}>
            {pending.map((m) => {
              const s = studentOf(m);
              return (
                <li key={String(m.id ?? s.id)} className={layout.row}>
                  <span className={styles.person}>{displayName(s)}</span>
                  <span className={layout.rowActions}>
                    <KitButton
                      busy={roster.busy}
                      disabled={!roster.online}
                      onClick={() => decide(s, 'ACTIVE')}
                    >
                      Approve
                    </KitButton>
                    <KitButton
                      kind="ghost"
                      busy={roster.busy}
                      disabled={!roster.online}
                      onClick={() => decide(s, 'REJECTED')}
                    >
                      Reject
                    </KitButton>
                  </span>
                </li>
              );
            })}
          </ul>
        </section>
      ) : null}
      <section className={styles.section} aria-label="Members">
        <div className={styles.sectionHead}>
          <h2>{`Members (${active.length}${typeof max === 'number' ? ` / ${max}` : ''})`}</h2>
          <KitButton disabled={!roster.online} onClick={() => setDialog({ kind: 'add' })}>
            Add Member
          </KitButton>
        </div>
        {active.length === 0 ? <p className={layout.hint}>No active members yet.</p> : null}
        <ul className={layout.rows}>
          {active.map((m) => {
            const s = studentOf(m);
            const dues = (m.currentTermDues ?? null) as DuesRecord | null;
            return (
              <li key={String(m.id ?? s.id)} className={layout.row}>
                <span className={styles.person}>{displayName(s)}</span>
                <KitBadge tone={dues ? TONES[duesTone(dues.status)] : 'muted'}>
                  {duesChip(dues)}
                </KitBadge>
                <span className={layout.rowActions}>
                  <KitButton
                    kind="ghost"
                    title="Record payment"
                    disabled={!roster.online}
                    onClick={() => setDialog({ kind: 'pay', student: s })}
                  >
                    Pay
                  </KitButton>
                  <KitButton
                    kind="ghost"
                    title="Waive dues"
                    disabled={!roster.online}
                    onClick={() => setDialog({ kind: 'waive', student: s })}
                  >
                    Waive
                  </KitButton>
                  <KitButton
                    kind="ghost"
                    aria-label="Remove"
                    title="Remove"
                    busy={roster.busy}
                    disabled={!roster.online}
                    onClick={() =>
                      void roster.run(
                        REMOVE_CLUB_MEMBER,
                        { ...base, student: s.id },
                        'Member removed',
                      )
                    }
                  >
                    <UserMinus size={16} aria-hidden="true" />
                  </KitButton>
                </span>
              </li>
            );
          })}
        </ul>
      </section>
      <section className={styles.section} aria-label="Leadership team">
        <h2>Leadership team</h2>
        {officers.length === 0 ? (
          <p className={layout.hint}>No officers assigned yet — edit this club on the Clubs tab.</p>
        ) : (
          <ul className={layout.rows}>
            {officers.map((o, i) => (
              <li key={String(o.id ?? i)} className={layout.row}>
                <span className={styles.person}>{displayName(studentOf(o))}</span>
                <span className={layout.meta}>{String(o.role ?? '')}</span>
              </li>
            ))}
          </ul>
        )}
      </section>
      <section className={styles.section} aria-label="Activities">
        <div className={styles.sectionHead}>
          <h2>Activities</h2>
          <KitButton kind="ghost" onClick={() => setDialog({ kind: 'activity' })}>
            Log Activity
          </KitButton>
        </div>
        {clubEvents.length === 0 ? <p className={layout.hint}>No activities logged yet.</p> : null}
        <ul className={layout.rows}>
          {clubEvents.map((e) => {
            const span = spanOf(e);
            return (
              <li key={e.id} className={layout.row}>
                <span className={styles.person}>{e.title}</span>
                <span className={layout.meta}>{span ? dayText(span.start) : ''}</span>
              </li>
            );
          })}
        </ul>
      </section>
      {dialog?.kind === 'add' ? (
        <AddMemberDialog
          students={students}
          activeIds={new Set(active.map((m) => idOf(m.student)))}
          busy={roster.busy}
          onPick={(s) =>
            void roster
              .run(ADD_CLUB_MEMBER, { ...base, student: s.id }, 'Member added')
              .then((done) => done && setDialog(null))
          }
          onClose={() => setDialog(null)}
        />
      ) : null}
      {dialog?.kind === 'pay' || dialog?.kind === 'waive' ? (
        <DuesDialog
          kind={dialog.kind}
          student={dialog.student}
          amount={club.duesAmount ?? null}
          busy={roster.busy}
          onSubmit={(extra) =>
            void roster
              .run(
                dialog.kind === 'pay' ? RECORD_DUES_PAYMENT : WAIVE_DUES,
                { ...base, student: dialog.student.id, recordedBy: roster.recorder, ...extra },
                dialog.kind === 'pay' ? 'Dues payment recorded' : 'Dues waived',
              )
              .then((done) => done && setDialog(null))
          }
          onClose={() => setDialog(null)}
        />
      ) : null}
      {dialog?.kind === 'activity' ? (
        <ActivityDialog
          club={club}
          online={roster.online}
          onLogged={() => {
            setDialog(null);
            void activities.reload();
          }}
          onClose={() => setDialog(null)}
        />
      ) : null}
    </KitPage>
  );
}

function AddMemberDialog({
  students,
  activeIds,
  busy,
  onPick,
  onClose,
}: {
  students: Row[];
  activeIds: Set<string>;
  busy: boolean;
  onPick(s: Row): void;
  onClose(): void;
}) {
  const [search, setSearch] = useState('');
  const shown = useMemo(
    () => addableStudents(students as { id: string }[], activeIds, search),
    [students, activeIds, search],
  );
  return (
    <KitModal title="Add Member" onClose={onClose}>
      <KitInput
        aria-label="Search students"
        placeholder="Search students…"
        value={search}
        onChange={(e) => setSearch(e.target.value)}
      />
      {busy ? <p className={layout.hint}>Adding…</p> : null}
      {shown.length === 0 ? <p className={layout.hint}>No matches.</p> : null}
      <ul className={layout.rows} aria-label="Students">
        {shown.map((s) => (
          <li key={s.id}>
            <button type="button" className={styles.pick} disabled={busy} onClick={() => onPick(s)}>
              {displayName(s)}
            </button>
          </li>
        ))}
      </ul>
    </KitModal>
  );
}

function DuesDialog({
  kind,
  student,
  amount,
  busy,
  onSubmit,
  onClose,
}: {
  kind: 'pay' | 'waive';
  student: Row;
  amount: number | null;
  busy: boolean;
  onSubmit(extra: Row): void;
  onClose(): void;
}) {
  const [paid, setPaid] = useState(amount === null ? '' : String(amount));
  const [method, setMethod] = useState('CASH');
  const [notes, setNotes] = useState('');
  const pay = kind === 'pay';
  const value = validPayment(paid);
  return (
    <KitModal
      title={`${pay ? 'Record Dues Payment' : 'Waive Dues'} — ${displayName(student)}`}
      onClose={onClose}
      onSave={() =>
        onSubmit(
          pay
            ? { amountPaid: value, method, notes: notes.trim() || null }
            : { notes: notes.trim() || null },
        )
      }
      saving={busy}
      canSave={!pay || value !== null}
      saveLabel={pay ? 'Record Payment' : 'Waive Dues'}
    >
      <div className={styles.form}>
        {pay ? (
          <>
            <KitField label="Amount paid *">
              <KitInput
                type="number"
                min={0}
                value={paid}
                onChange={(e) => setPaid(e.target.value)}
              />
            </KitField>
            <KitField label="Method">
              <KitSelect
                value={method}
                options={PAYMENT_METHODS.map((m) => [m.value, m.label] as const)}
                onChange={(e) => setMethod(e.target.value)}
              />
            </KitField>
          </>
        ) : null}
        <KitField label="Notes">
          <KitTextArea value={notes} onChange={(e) => setNotes(e.target.value)} />
        </KitField>
      </div>
    </KitModal>
  );
}

function ActivityDialog({
  club,
  online,
  onLogged,
  onClose,
}: {
  club: ClubRow;
  online: boolean;
  onLogged(): void;
  onClose(): void;
}) {
  const notify = useNotify();
  const logging = useLogClubActivity(club);
  const [title, setTitle] = useState('');
  const [description, setDescription] = useState('');
  const [day, setDay] = useState('');
  const [type, setType] = useState('MEETING');
  const ready = !!(title.trim() && description.trim() && day);

  async function log() {
    if (!online) {
      notify('error', 'Logging an activity requires an internet connection');
      return;
    }
    if (!ready) return;
    if (!(await logging.run({ title, description, type, day }))) return;
    notify('success', 'Activity logged');
    onLogged();
  }

  return (
    <KitModal
      title="Log Activity"
      onClose={onClose}
      onSave={() => void log()}
      saving={logging.saving}
      canSave={ready}
      saveLabel="Log Activity"
    >
      <div className={styles.form}>
        <KitField label="Title *">
          <KitInput
            placeholder="e.g. Weekly Meeting"
            value={title}
            onChange={(e) => setTitle(e.target.value)}
          />
        </KitField>
        <KitField label="Description *">
          <KitTextArea value={description} onChange={(e) => setDescription(e.target.value)} />
        </KitField>
        <div className={layout.pair}>
          <KitField label="Date *">
            <KitInput type="date" value={day} onChange={(e) => setDay(e.target.value)} />
          </KitField>
          <KitField label="Type">
            <KitSelect
              value={type}
              options={[
                ['MEETING', 'Meeting'],
                ['ACTIVITY', 'Activity'],
                ['OTHER', 'Other'],
              ]}
              onChange={(e) => setType(e.target.value)}
            />
          </KitField>
        </div>
      </div>
    </KitModal>
  );
}
