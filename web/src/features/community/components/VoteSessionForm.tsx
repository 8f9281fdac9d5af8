// A new election or poll, with its ballot picked from the people of the chosen role.
import { counted } from '@tvh/common/naming/counted';
import { useMemo, useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { SessionTermPicker, useSessions } from '@/ui/sessions';
import { applicableRoles, VOTER_ROLE_LABELS } from '../model/awardMetrics';
import type { FoundPerson } from '../model/peopleSearch';
import type { AwardRecord } from '../model/records';
import { canOpen, type NewVoteSession } from '../model/voteSessionInput';
import { PeopleSearch } from './PeopleSearch';
import { BallotChips } from './BallotChips';
import { VotingWindowFields } from './VotingWindowFields';
import styles from './community.module.css';

const DECIDERS = [
  ['VOTES', 'Votes'],
  ['ADMIN', 'Admin'],
  ['TEACHER', 'Teacher'],
  ['SYSTEM', 'System'],
] as const;

export function VoteSessionForm({
  awards,
  schoolId,
  onCreate,
  onClose,
}: {
  awards: readonly AwardRecord[];
  schoolId: string | null;
  onCreate: (s: NewVoteSession) => Promise<unknown>;
  onClose: () => void;
}) {
  const sessions = useSessions();
  const [title, setTitle] = useState('');
  const [description, setDescription] = useState('');
  const [role, setRole] = useState('STUDENT');
  const [decidedBy, setDecidedBy] = useState('VOTES');
  const [awardId, setAwardId] = useState('');
  const [period, setPeriod] = useState<{ sessionId: string; termId: string } | null>(null);
  const [opens, setOpens] = useState('');
  const [closes, setCloses] = useState('');
  const [ballot, setBallot] = useState<FoundPerson[]>([]);
  const [saving, setSaving] = useState(false);

  const sessionId = period?.sessionId ?? sessions.currentSessionId;
  const termId =
    period?.termId ?? sessions.sessions.find((s) => s.id === sessionId)?.currentTermId ?? '';
  const linkable = useMemo(
    () => awards.filter((a) => applicableRoles(a).includes(role)),
    [awards, role],
  );
  const draft: NewVoteSession = {
    title,
    description,
    role,
    decidedBy,
    sessionId,
    termId,
    awardId: awardId || null,
    opens,
    closes,
    nominees: ballot.map((p) => ({ id: p.id, model: p.model })),
  };
  const toggle = (p: FoundPerson) =>
    setBallot((now) =>
      now.some((n) => n.id === p.id) ? now.filter((n) => n.id !== p.id) : [...now, p],
    );

  const save = async () => {
    setSaving(true);
    const done = await onCreate(draft);
    setSaving(false);
    if (done) onClose();
  };

  return (
    <KitModal
      title="New Vote Session"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      savingLabel="Creating…"
      canSave={canOpen(draft)}
      saveLabel="Open Vote Session"
    >
      <div className={styles.form}>
        <div className={styles.wide}>
          <KitField label="Title *">
            <KitInput
              value={title}
              placeholder="e.g. Head Boy Election 2026"
              onChange={(e) => setTitle(e.target.value)}
            />
          </KitField>
        </div>
        <div className={styles.wide}>
          <KitField label="Description">
            <KitTextArea
              value={description}
              placeholder="What is being decided"
              onChange={(e) => setDescription(e.target.value)}
            />
          </KitField>
        </div>
        <KitField label="Voters / nominees">
          <KitSelect
            value={role}
            onChange={(e) => {
              setRole(e.target.value);
              setBallot([]);
              setAwardId('');
            }}
            options={VOTER_ROLE_LABELS}
          />
        </KitField>
        <KitField label="Decided by">
          <KitSelect
            value={decidedBy}
            onChange={(e) => setDecidedBy(e.target.value)}
            options={DECIDERS}
          />
        </KitField>
        <div className={styles.wide}>
          <KitField label="Linked award">
            <KitSelect
              value={awardId}
              onChange={(e) => setAwardId(e.target.value)}
              placeholder="None"
              options={linkable.map((a) => [a.id, a.title] as const)}
            />
          </KitField>
        </div>
        <SessionTermPicker
          data={sessions}
          sessionId={sessionId}
          termId={termId}
          onChange={setPeriod}
          wrap={(label, control) => <KitField label={label}>{control}</KitField>}
        />
        <VotingWindowFields opens={opens} closes={closes} onOpens={setOpens} onCloses={setCloses} />
      </div>
      <p className={styles.name}>Ballot ({counted(ballot.length, 'nominee')}, minimum 2)</p>
      {ballot.length === 0 ? (
        <p className={styles.muted}>Search below to add nominees.</p>
      ) : (
        <BallotChips ballot={ballot} onRemove={toggle} />
      )}
      <PeopleSearch
        role={role}
        schoolId={schoolId}
        placeholder="Search people…"
        chosen={new Set(ballot.map((p) => p.id))}
        onToggle={toggle}
      />
    </KitModal>
  );
}
