// Elections and polls with their live tallies; concluded or disqualified offline only under
// the session's rules.
import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { KitBadge, KitButton, KitPage, confirmDelete, useSchoolId } from '@/ui/kit';
import { ListSearch } from '@/ui/listPage';
import { counted } from '@tvh/common/naming/counted';
import { SyncButton } from '../components/SyncButton';
import { VoteSessionDialog } from '../components/VoteSessionDialog';
import { VoteSessionForm } from '../components/VoteSessionForm';
import styles from '../components/community.module.css';
import { durationText } from '../components/durationText';
import { useVoteActions } from '../hooks/useVoteActions';
import { useVotingData } from '../hooks/useVotingData';
import { nomineeName } from '../model/nomineeName';
import type { VoteSessionRecord } from '../model/records';
import { isAwardLinked, statusOf, totalVotes } from '../model/voteRules';
import { fullName } from '@tvh/common/naming/personName';

const STATUSES = [
  ['', 'All'],
  ['PENDING', 'Pending'],
  ['CONCLUDED', 'Concluded'],
  ['CANCELLED', 'Cancelled'],
] as const;

const TONE = { PENDING: 'warn', CONCLUDED: 'ok', CANCELLED: 'muted' } as const;

export function VotingManager() {
  const schoolId = useSchoolId('admin');
  const data = useVotingData(schoolId);
  const actions = useVoteActions(schoolId, data.reload);
  const [status, setStatus] = useState('');
  const [search, setSearch] = useState('');
  const [creating, setCreating] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);

  const shown = useMemo(() => {
    const text = search.trim().toLowerCase();
    return data.sessions
      .filter((s) => !status || statusOf(s) === status)
      .filter(
        (s) =>
          !text ||
          (s.title ?? '').toLowerCase().includes(text) ||
          (s.description ?? '').toLowerCase().includes(text),
      );
  }, [data.sessions, status, search]);
  const open = data.sessions.find((s) => s.id === openId) ?? null;

  const confirmRemove = (s: VoteSessionRecord) =>
    confirmDelete(
      `Delete “${s.title ?? ''}”? This permanently removes the session, its ballot, and all vote records. This cannot be undone.`,
      'Delete Session',
    );

  return (
    <KitPage
      title="Voting & Polls"
      hint={counted(shown.length, 'session')}
      actions={
        <>
          <SyncButton
            stores={['vote_sessions', 'award_assignments']}
            logAs="VotingManager"
            onDone={data.reload}
          />
          <KitButton onClick={() => setCreating(true)}>
            <Plus size={14} aria-hidden="true" /> New Vote Session
          </KitButton>
        </>
      }
    >
      <div className={styles.toolbar}>
        <div className={styles.chips} role="group" aria-label="Status">
          {STATUSES.map(([key, label]) => (
            <button
              key={label}
              type="button"
              className={`${styles.chip} ${status === key ? styles.chipOn : ''}`}
              aria-pressed={status === key}
              onClick={() => setStatus(key)}
            >
              {label}
            </button>
          ))}
        </div>
        <div className={styles.grow}>
          <ListSearch
            value={search}
            onChange={setSearch}
            placeholder="Search sessions…"
            label="Search sessions…"
          />
        </div>
      </div>
      {data.loading ? (
        <p className={styles.muted}>Loading vote sessions…</p>
      ) : shown.length === 0 ? (
        <p className={styles.muted}>
          No vote sessions{status ? ' with this status' : ''} — open one to run an election or poll.
        </p>
      ) : (
        <div className={styles.cards}>
          {shown.map((s) => {
            const state = statusOf(s);
            const winner = state === 'CONCLUDED' ? s.result?.[0]?.result : null;
            const name = winner ? nomineeName(winner, data.people) : null;
            return (
              <article key={s.id} className={styles.card}>
                <button type="button" className={styles.cardHead} onClick={() => setOpenId(s.id)}>
                  <h3 className={styles.cardTitle}>{s.title}</h3>
                  {s.isDirty ? (
                    <span className={styles.dirty} title="Pending sync" aria-label="Pending sync" />
                  ) : null}
                  <KitBadge tone={TONE[state as keyof typeof TONE] ?? 'muted'}>{state}</KitBadge>
                </button>
                {s.description ? <p className={styles.muted}>{s.description}</p> : null}
                <p className={styles.muted}>
                  {counted((s.nominees ?? []).length, 'nominee')} · {counted(totalVotes(s), 'vote')}
                </p>
                <p className={styles.muted}>{durationText(s.duration)}</p>
                <div className={styles.badges}>
                  {isAwardLinked(s) ? <KitBadge tone="info">Award-linked</KitBadge> : null}
                  {name ? <KitBadge tone="ok">{fullName(name)}</KitBadge> : null}
                </div>
              </article>
            );
          })}
        </div>
      )}
      {creating ? (
        <VoteSessionForm
          awards={data.awards}
          schoolId={schoolId}
          onCreate={actions.create}
          onClose={() => setCreating(false)}
        />
      ) : null}
      {open ? (
        <VoteSessionDialog
          key={open.id}
          session={open}
          people={data.people}
          online={actions.isOnline}
          actions={{ ...actions, confirmRemove }}
          onClose={() => setOpenId(null)}
        />
      ) : null}
    </KitPage>
  );
}
