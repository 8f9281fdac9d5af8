// Gives an award to one person: from the local ranking, by auto-pick, by hand, or by opening
// a poll whose winner will hold it.
import { useEffect, useMemo, useRef, useState } from 'react';
import { KitButton, KitField, KitModal, KitSelect } from '@/ui/kit';
import { SessionTermPicker, useSessions } from '@/ui/sessions';
import { counted } from '@tvh/common/naming/counted';
import type { Awardee } from '../hooks/useAwardActions';
import { useRankingSources } from '../hooks/useRankingSources';
import { applicableRoles, metricOf, roleLabel, ROLE_LABELS } from '../model/awardMetrics';
import { autoPick, rankNominees, type AutoPick, type Candidate } from '../model/nomineeRanking';
import type { AwardRecord } from '../model/records';
import { canOpen, type NewVoteSession } from '../model/voteSessionInput';
import { Avatar } from './Avatar';
import { PeopleSearch } from './PeopleSearch';
import { BallotChips } from './BallotChips';
import { VotingWindowFields } from './VotingWindowFields';
import styles from './community.module.css';
import { fullName } from '@tvh/common/naming/personName';

type Mode = 'recommended' | 'auto' | 'poll' | 'manual';
type Person = {
  id: string;
  model: string;
  firstName: string;
  lastName: string;
  image?: string | null;
};

const MODES: readonly (readonly [Mode, string, string])[] = [
  ['recommended', 'Recommended nominees', 'Ranked from local records — pick the winner yourself'],
  ['auto', 'Auto-pick winner', 'Top of the ranking is selected for you to confirm'],
  ['poll', 'Voting / poll', 'Open a vote session — winner is decided by ballots'],
  ['manual', 'Manual pick', 'Search and assign directly'],
];

const BALLOT_PREFILL = 5;

export function AssignDialog({
  award,
  schoolId,
  onAssign,
  onOpenPoll,
  onClose,
}: {
  award: AwardRecord;
  schoolId: string | null;
  onAssign: (awardee: Awardee, sessionId: string, termId: string) => Promise<unknown>;
  onOpenPoll: (session: NewVoteSession) => Promise<unknown>;
  onClose: () => void;
}) {
  const metric = useMemo(() => metricOf(award), [award]);
  const sessions = useSessions();
  const [mode, setMode] = useState<Mode>(metric ? 'recommended' : 'manual');
  const [chosenRole, setChosenRole] = useState('');
  const [period, setPeriod] = useState<{ sessionId: string; termId: string } | null>(null);
  const [selected, setSelected] = useState<Person | null>(null);
  const [ranked, setRanked] = useState<Candidate[] | null>(null);
  const [picked, setPicked] = useState<AutoPick | null>(null);
  const [ballot, setBallot] = useState<Person[]>([]);
  const [opens, setOpens] = useState('');
  const [closes, setCloses] = useState('');
  const [busy, setBusy] = useState(false);

  const sessionId = period?.sessionId ?? sessions.currentSessionId;
  const termId = period?.termId ?? '';
  const roles = applicableRoles(award);
  const role = chosenRole || null;
  const searchRole = chosenRole || roles[0] || 'STUDENT';
  const sourcesVersion = useRankingSources();

  // A new question clears the list at once; fresh records for the same question replace it only
  // when the new ranking is ready, so the list never empties under the user's pointer.
  const question = [mode, role, termId, award.id, schoolId].join('|');
  const answered = useRef('');
  useEffect(() => {
    if (mode === 'manual' || !metric) return;
    let current = true;
    if (answered.current !== question) {
      setRanked(null);
      setPicked(null);
    }
    const query = { award, schoolId, termId: termId || null, role, limit: 10 };
    if (mode === 'auto') {
      void autoPick(query).then((result) => {
        if (!current) return;
        answered.current = question;
        setPicked(result);
        setSelected(result.winner);
      });
    } else {
      void rankNominees(query).then((result) => {
        if (!current) return;
        answered.current = question;
        setRanked(result.candidates);
        if (mode === 'poll')
          setBallot((now) => (now.length ? now : result.candidates.slice(0, BALLOT_PREFILL)));
      });
    }
    return () => {
      current = false;
    };
  }, [mode, role, termId, award, metric, schoolId, sourcesVersion, question]);

  const changeMode = (next: Mode) => {
    setMode(next);
    setSelected(null);
  };

  const toggleNominee = (p: Person) =>
    setBallot((now) =>
      now.some((n) => n.id === p.id) ? now.filter((n) => n.id !== p.id) : [...now, p],
    );

  const poll: NewVoteSession = {
    title: `${award.title} — Vote`,
    description: award.description ?? '',
    role: searchRole,
    decidedBy: 'VOTES',
    sessionId,
    termId,
    awardId: award.id,
    opens,
    closes,
    nominees: ballot.map((p) => ({ id: p.id, model: p.model })),
  };

  const run = async (work: () => Promise<unknown>) => {
    setBusy(true);
    const done = await work();
    setBusy(false);
    if (done) onClose();
  };

  const rows = (list: Candidate[]) => (
    <ul className={styles.list}>
      {list.map((c, i) => (
        <li key={c.id}>
          <button
            type="button"
            className={`${styles.pickRow} ${selected?.id === c.id ? styles.picked : ''}`}
            aria-pressed={selected?.id === c.id}
            onClick={() => setSelected(c)}
          >
            <span className={styles.rank}>#{i + 1}</span>
            <Avatar {...c} />
            <span className={styles.who}>
              <span className={styles.name}>{fullName(c)}</span>
              <span className={styles.muted}>{c.detail}</span>
            </span>
          </button>
        </li>
      ))}
    </ul>
  );

  return (
    <KitModal title={`Assign “${award.title}”`} onClose={onClose}>
      <p className={styles.muted}>
        {metric
          ? `Ranked by ${metric.label.toLowerCase()} from local records`
          : 'No measurable criteria on this award — manual pick and polls available'}
      </p>
      <div className={styles.modes} role="group" aria-label="Mode">
        {MODES.filter(([key]) => metric || key === 'poll' || key === 'manual').map(
          ([key, label, description]) => (
            <button
              key={key}
              type="button"
              className={`${styles.mode} ${mode === key ? styles.picked : ''}`}
              aria-pressed={mode === key}
              onClick={() => changeMode(key)}
            >
              <span className={styles.name}>{label}</span>
              <span className={styles.muted}>{description}</span>
            </button>
          ),
        )}
      </div>
      <div className={styles.form}>
        {roles.length > 1 ? (
          <KitField label="Rank among">
            <KitSelect
              value={chosenRole}
              onChange={(e) => setChosenRole(e.target.value)}
              placeholder={roleLabel(roles[0])}
              options={ROLE_LABELS.filter(([k]) => roles.includes(k))}
            />
          </KitField>
        ) : null}
        <SessionTermPicker
          data={sessions}
          allowAll
          sessionId={sessionId}
          termId={termId}
          onChange={(choice) => setPeriod(choice)}
          wrap={(label, control) => <KitField label={label}>{control}</KitField>}
        />
      </div>

      {mode === 'recommended' ? (
        ranked === null ? (
          <p className={styles.muted}>Ranking…</p>
        ) : ranked.length === 0 ? (
          <p className={styles.muted}>
            Not enough local records to rank candidates yet. Try a different term, or use manual
            pick.
          </p>
        ) : (
          rows(ranked)
        )
      ) : null}

      {mode === 'auto' ? (
        picked === null ? (
          <p className={styles.muted}>Ranking…</p>
        ) : picked.tie ? (
          <p className={styles.warning}>
            The top candidates are tied — switch to “Recommended nominees” and choose one yourself,
            or open a poll.
          </p>
        ) : picked.winner ? (
          <>
            {rows([picked.winner])}
            {picked.runnerUp ? (
              <p className={styles.muted}>
                Runner-up: {fullName(picked.runnerUp)} — {picked.runnerUp.detail}
              </p>
            ) : null}
          </>
        ) : (
          <p className={styles.muted}>Not enough local records to auto-pick a winner.</p>
        )
      ) : null}

      {mode === 'poll' ? (
        <>
          <p className={styles.name}>Ballot ({counted(ballot.length, 'nominee')})</p>
          <BallotChips ballot={ballot} onRemove={toggleNominee} />
          <p className={styles.muted}>
            Search below to add nominees{metric ? ' — the ranked shortlist was pre-filled' : ''}.
          </p>
          <PeopleSearch
            role={searchRole}
            schoolId={schoolId}
            placeholder={`Search ${roleLabel(searchRole).toLowerCase()}…`}
            chosen={new Set(ballot.map((p) => p.id))}
            onToggle={toggleNominee}
          />
          <div className={styles.form}>
            <VotingWindowFields
              opens={opens}
              closes={closes}
              onOpens={setOpens}
              onCloses={setCloses}
            />
          </div>
          <div className={styles.footer}>
            <KitButton
              busy={busy}
              disabled={!canOpen(poll)}
              onClick={() => void run(() => onOpenPoll(poll))}
              busyLabel="Creating…"
            >
              Open Vote Session
            </KitButton>
          </div>
        </>
      ) : null}

      {mode === 'manual' ? (
        <PeopleSearch
          role={searchRole}
          schoolId={schoolId}
          placeholder={`Search ${roleLabel(searchRole).toLowerCase()}…`}
          chosen={new Set(selected ? [selected.id] : [])}
          onToggle={(p) => setSelected(selected?.id === p.id ? null : p)}
        />
      ) : null}

      {mode !== 'poll' ? (
        <div className={styles.footer}>
          <KitButton
            busy={busy}
            disabled={!selected}
            onClick={() =>
              selected &&
              void run(() =>
                onAssign({ id: selected.id, model: selected.model }, sessionId, termId),
              )
            }
            busyLabel="Assigning…"
          >
            {selected ? `Assign to ${fullName(selected)}` : 'Select a nominee'}
          </KitButton>
        </div>
      ) : null}
    </KitModal>
  );
}
