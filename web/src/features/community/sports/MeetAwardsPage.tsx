// House awards the watching community votes on, with each house's share of the votes.
import { useState, type FormEvent } from 'react';
import { KitBadge, KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import {
  CREATE_SPORTS_VOTE_CATEGORY,
  DELETE_SPORTS_VOTE_CATEGORY,
  UPDATE_SPORTS_VOTE_CATEGORY,
} from '../api/sportsDocuments';
import { useSportsMeet } from './SportsMeetProvider';
import { HouseTag, MeetPage, confirmRemoval } from './sportsPieces';
import type { SportsVoteCategory } from './sportsTypes';
import styles from './sports.module.css';

const WHO_CAN_VOTE = [
  ['SIGNED_IN', 'Signed-in users only (parents, students, staff)'],
  ['ANYONE', 'Anyone, including website visitors'],
] as const;

export const votePercent = (count: number, total: number) =>
  total > 0 ? Math.round((count / total) * 100) : 0;

function NewAward() {
  const { meetId, busy, run } = useSportsMeet();
  const [f, setF] = useState({ name: '', whoCanVote: 'SIGNED_IN', description: '' });
  const submit = async (e?: FormEvent) => {
    e?.preventDefault();
    if (!f.name.trim()) return;
    const input = {
      name: f.name.trim(),
      whoCanVote: f.whoCanVote,
      description: f.description.trim(),
    };
    if (await run(CREATE_SPORTS_VOTE_CATEGORY, { meetId, input }, 'Award added.'))
      setF({ name: '', whoCanVote: 'SIGNED_IN', description: '' });
  };
  return (
    <form className={styles.card} onSubmit={(e) => void submit(e)} aria-label="New award">
      <h2 className={styles.cardTitle}>New award</h2>
      <div className={styles.form}>
        <KitField label="Name">
          <KitInput
            required
            maxLength={80}
            placeholder="Best Marching House"
            value={f.name}
            onChange={(e) => setF({ ...f, name: e.target.value })}
          />
        </KitField>
        <KitField label="Who can vote">
          <KitSelect
            options={WHO_CAN_VOTE}
            value={f.whoCanVote}
            onChange={(e) => setF({ ...f, whoCanVote: e.target.value })}
          />
        </KitField>
        <KitField label="Description (optional)">
          <KitInput
            maxLength={300}
            value={f.description}
            onChange={(e) => setF({ ...f, description: e.target.value })}
          />
        </KitField>
        <KitButton onClick={() => void submit()} busy={busy}>
          Add award
        </KitButton>
      </div>
      <p className={styles.muted}>
        Signed-in voters get one vote each. Website visitors are limited to one vote per device,
        which a determined person can get around, so treat an open vote as a show of support, not a
        strict count.
      </p>
    </form>
  );
}

function AwardCard({ award }: { award: SportsVoteCategory }) {
  const { access, busy, run } = useSportsMeet();
  const remove = async () => {
    const sure = await confirmRemoval(
      'Delete this award?',
      `"${award.name}" and every vote cast for it will be removed.`,
    );
    if (sure) await run(DELETE_SPORTS_VOTE_CATEGORY, { id: award.id }, 'Award deleted.');
  };
  return (
    <section className={styles.card} aria-label={award.name}>
      <div className={styles.row}>
        <h3 className={styles.cardTitle}>{award.name}</h3>
        <KitBadge tone={award.isOpen ? 'ok' : 'muted'}>{award.isOpen ? 'Open' : 'Closed'}</KitBadge>
      </div>
      {award.description ? <p>{award.description}</p> : null}
      <p className={styles.muted}>
        {counted(award.totalVotes, 'vote')} ·{' '}
        {award.whoCanVote === 'ANYONE' ? 'anyone can vote' : 'signed-in users only'}
      </p>
      {award.tallies.map((t) => (
        <div key={t.house.id}>
          <div className={styles.row}>
            <HouseTag house={t.house} />
            <span>
              {t.count} ({votePercent(t.count, award.totalVotes)}%)
            </span>
          </div>
          <div className={styles.bar}>
            <div
              className={styles.barFill}
              style={{
                width: `${votePercent(t.count, award.totalVotes)}%`,
                background: t.house.color,
              }}
            />
          </div>
        </div>
      ))}
      {access.canSetup ? (
        <div className={styles.row}>
          <KitButton
            kind="ghost"
            busy={busy}
            onClick={() =>
              void run(
                UPDATE_SPORTS_VOTE_CATEGORY,
                { id: award.id, input: { isOpen: !award.isOpen } },
                award.isOpen ? 'Voting closed.' : 'Voting reopened.',
              )
            }
          >
            {award.isOpen ? 'Close voting' : 'Reopen voting'}
          </KitButton>
          <KitSelect
            aria-label={`Who can vote for ${award.name}`}
            options={[
              ['SIGNED_IN', 'Signed-in only'],
              ['ANYONE', 'Anyone'],
            ]}
            value={award.whoCanVote}
            disabled={busy}
            onChange={(e) =>
              void run(
                UPDATE_SPORTS_VOTE_CATEGORY,
                { id: award.id, input: { whoCanVote: e.target.value } },
                'Saved.',
              )
            }
          />
          <KitButton kind="danger" busy={busy} onClick={() => void remove()}>
            Delete
          </KitButton>
        </div>
      ) : null}
    </section>
  );
}

export function MeetAwardsPage() {
  const { meet, access } = useSportsMeet();
  const awards = meet?.voteCategories ?? [];
  return (
    <MeetPage title="House awards">
      {meet && !meet.isPublished && awards.length ? (
        <p className={styles.muted}>
          Voting opens to parents, students and staff once the meet is published.
        </p>
      ) : null}
      {access.canSetup ? <NewAward /> : null}
      {awards.length === 0 ? (
        <p className={styles.muted}>
          No awards yet.{access.canSetup ? '' : ' Your admin can add awards for people to vote on.'}
        </p>
      ) : (
        <div className={styles.grid}>
          {awards.map((a) => (
            <AwardCard key={a.id} award={a} />
          ))}
        </div>
      )}
    </MeetPage>
  );
}
