// One vote session: its live tally while open, disqualifications, and its conclusion.
import { useLiveSubscription } from '@/ui/data/useLiveSubscription';
import { Ban, Trash2 } from 'lucide-react';
import { useEffect, useState } from 'react';
import { VOTE_SESSION_TALLY_UPDATED } from '../api/awardDocuments';
import { KitBadge, KitButton, KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import { useClock } from '../model/clock';
import { nomineeName } from '../model/nomineeName';
import type { FoundPerson } from '../model/peopleSearch';
import { personIdOf } from '../model/personRef';
import type { VoteSessionRecord } from '../model/records';
import {
  concludeBlock,
  isAwardLinked,
  statusOf,
  totalVotes,
  voteWinner,
  votingStarted,
  OFFLINE_STARTED,
  type Nominee,
} from '../model/voteRules';
import { Avatar } from './Avatar';
import styles from './community.module.css';
import { durationText } from './durationText';
import { fullName } from '@tvh/common/naming/personName';

interface Tally {
  voteSessionTallyUpdated?: { id: string; nominees: Nominee[] } | null;
}

export interface VoteDialogActions {
  conclude: (s: VoteSessionRecord, winner: unknown) => Promise<boolean>;
  disqualify: (s: VoteSessionRecord, nominee: unknown, reason: string) => Promise<unknown>;
  cancel: (s: VoteSessionRecord) => Promise<unknown>;
  remove: (s: VoteSessionRecord) => Promise<boolean>;
  confirmRemove: (s: VoteSessionRecord) => Promise<boolean>;
}

export function VoteSessionDialog({
  session,
  people,
  online,
  actions,
  onClose,
}: {
  session: VoteSessionRecord;
  people: ReadonlyMap<string, FoundPerson>;
  online: boolean;
  actions: VoteDialogActions;
  onClose: () => void;
}) {
  const now = useClock();
  // The live tally replaces the nominees shown here; it is never written to the local store.
  const [nominees, setNominees] = useState<Nominee[]>(session.nominees ?? []);
  const [winnerId, setWinnerId] = useState('');
  const [busy, setBusy] = useState(false);
  const [marking, setMarking] = useState<Nominee | null>(null);
  const [reason, setReason] = useState('');
  useEffect(() => setNominees(session.nominees ?? []), [session.nominees]);
  useLiveSubscription<Tally>(VOTE_SESSION_TALLY_UPDATED, {
    variables: { voteSessionId: session.id },
    skip: !online,
    onData: ({ data }) => {
      const sent = data.data?.voteSessionTallyUpdated;
      if (sent && sent.id === session.id && Array.isArray(sent.nominees))
        setNominees(sent.nominees);
    },
  });

  const shown: VoteSessionRecord = { ...session, nominees };
  const status = statusOf(shown);
  const pending = status === 'PENDING';
  const concluded = status === 'CONCLUDED';
  const { tie } = voteWinner(nominees);
  const byVotes = (session.decidedBy ?? 'VOTES') === 'VOTES';
  const chosen = nominees.find((n) => personIdOf(n.nominee) === winnerId)?.nominee ?? null;
  const block = concludeBlock(shown, !!chosen, online, now());
  const resultId = personIdOf(session.result?.[0]?.result);
  const highest = Math.max(1, ...nominees.map((n) => Number(n.voteCount) || 0));
  const started = votingStarted(shown);
  const offlineLocked = !online && started;

  const act = async (work: () => Promise<unknown>, close = false) => {
    setBusy(true);
    const done = await work();
    setBusy(false);
    if (done && close) onClose();
  };

  const disqualify = (n: Nominee) =>
    act(async () => {
      const updated = (await actions.disqualify(shown, n.nominee, reason.trim())) as {
        nominees?: Nominee[];
      } | null;
      if (updated?.nominees) setNominees(updated.nominees);
      if (updated) {
        setMarking(null);
        setReason('');
      }
      return updated;
    });

  const votes = totalVotes(shown);
  return (
    <KitModal title={session.title ?? ''} onClose={onClose}>
      <p className={styles.muted}>
        {status} · {counted(votes, 'vote')} · {durationText(session.duration)}
        {isAwardLinked(session) ? ' · linked to an award' : ''}
      </p>
      {session.description ? <p>{session.description}</p> : null}
      <ul className={styles.list} aria-label="Tally">
        {nominees.map((n, i) => {
          const id = personIdOf(n.nominee);
          const name = nomineeName(n.nominee, people);
          const count = Number(n.voteCount) || 0;
          const won = concluded && (!!n.isSelected || (!!id && id === resultId));
          return (
            <li key={id ?? i} className={styles.listRow}>
              <Avatar {...name} />
              <span className={styles.tally}>
                <span className={styles.name}>
                  {fullName(name)} {won ? <KitBadge tone="ok">Winner</KitBadge> : null}{' '}
                  {n.isDisqualified ? (
                    <span title={n.disqualifiedReason ?? ''}>
                      <KitBadge tone="bad">Disqualified</KitBadge>
                    </span>
                  ) : null}
                </span>
                <span className={styles.bar}>
                  <span
                    className={styles.barFill}
                    role="meter"
                    aria-label={`${fullName(name)} share`}
                    aria-valuenow={Math.round((count / highest) * 100)}
                    style={{ width: `${Math.round((count / highest) * 100)}%` }}
                  />
                </span>
              </span>
              <span className={styles.votes} aria-label={`${fullName(name)} votes`}>
                {count}
              </span>
              {pending && !n.isDisqualified ? (
                <button
                  type="button"
                  className={styles.iconButton}
                  aria-label="Disqualify nominee"
                  title={offlineLocked ? OFFLINE_STARTED : 'Disqualify nominee'}
                  disabled={busy || offlineLocked}
                  onClick={() => setMarking(n)}
                >
                  <Ban size={16} aria-hidden="true" />
                </button>
              ) : null}
            </li>
          );
        })}
      </ul>
      {pending && marking ? (
        <div className={styles.toolbar}>
          <div className={styles.grow}>
            <KitField
              label={`Reason for disqualifying ${fullName(nomineeName(marking.nominee, people))}`}
            >
              <KitInput value={reason} onChange={(e) => setReason(e.target.value)} />
            </KitField>
          </div>
          <KitButton kind="danger" busy={busy} onClick={() => void disqualify(marking)}>
            Disqualify
          </KitButton>
          <KitButton kind="ghost" disabled={busy} onClick={() => setMarking(null)}>
            Keep
          </KitButton>
        </div>
      ) : null}
      {pending ? (
        <>
          {tie && byVotes ? (
            <p className={styles.warning}>
              The top candidates are tied — an explicit winner is required.
            </p>
          ) : null}
          {tie || !byVotes ? (
            <KitField label="Winner">
              <KitSelect
                value={winnerId}
                onChange={(e) => setWinnerId(e.target.value)}
                placeholder="— select —"
                options={nominees
                  .filter((n) => !n.isDisqualified && personIdOf(n.nominee))
                  .map((n) => {
                    const name = nomineeName(n.nominee, people);
                    return [
                      personIdOf(n.nominee)!,
                      `${fullName(name)} (${Number(n.voteCount) || 0} votes)`,
                    ] as const;
                  })}
              />
            </KitField>
          ) : null}
          {block ? <p className={styles.muted}>{block}</p> : null}
        </>
      ) : null}
      <div className={styles.footer}>
        {pending ? (
          <>
            <KitButton
              busy={busy}
              disabled={!!block}
              onClick={() => void act(() => actions.conclude(shown, chosen), true)}
              busyLabel="Working…"
            >
              {'Conclude & Declare Winner'}
            </KitButton>
            <KitButton
              kind="ghost"
              busy={busy}
              onClick={() => void act(() => actions.cancel(session), true)}
            >
              Cancel Session
            </KitButton>
          </>
        ) : null}
        <button
          type="button"
          className={styles.iconButton}
          aria-label="Delete session"
          title="Delete session"
          disabled={busy}
          onClick={() =>
            void act(
              async () => (await actions.confirmRemove(session)) && actions.remove(session),
              true,
            )
          }
        >
          <Trash2 size={16} aria-hidden="true" />
        </button>
      </div>
    </KitModal>
  );
}
