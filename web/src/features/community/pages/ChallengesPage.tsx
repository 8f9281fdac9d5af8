// The school's challenges for the student app: goals for each student or for a class or house
// as a team. Read from and saved to the server; nothing of it is kept here.
import { useMemo, useState } from 'react';
import {
  CREATE_SCHOOL_CHALLENGE,
  DELETE_SCHOOL_CHALLENGE,
  GET_SCHOOL_CHALLENGES,
  UPDATE_SCHOOL_CHALLENGE,
} from '../api/engagementDocuments';
import { GET_SCHOOL_HOUSES } from '@/sync/operations/students';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitBadge, KitPage, KitTable } from '@/ui/kit';
import { type Challenge, ChallengeForm, type House } from '../engagement/ChallengeForm';
import {
  challengeAudience,
  challengeFinished,
  challengeSummary,
  runStatus,
  STATUS_TONE,
} from '../engagement/engagementRules';
import { classChoices } from '../engagement/overviewText';
import { ListHead, RowActions } from '../engagement/listPieces';
import { useRecordActions } from '../engagement/useRecordActions';
import { useServerRead } from '../engagement/useServerRead';
import { useClock } from '../model/clock';
import styles from '../engagement/engagement.module.css';

export function ChallengesPage() {
  const now = useClock()();
  const list = useServerRead(
    GET_SCHOOL_CHALLENGES,
    (d) => (d.schoolChallenges ?? []) as Challenge[],
  );
  const houses = useServerRead(GET_SCHOOL_HOUSES, (d) => (d.schoolHouses ?? []) as House[]);
  const sections = useLoadFromDB({ store: 'class_sections_with_details', pageSize: 200 });
  const classes = useMemo(() => classChoices(sections.items), [sections.items]);
  const [editing, setEditing] = useState<Challenge | 'new' | null>(null);

  const actions = useRecordActions(
    {
      create: CREATE_SCHOOL_CHALLENGE,
      update: UPDATE_SCHOOL_CHALLENGE,
      remove: DELETE_SCHOOL_CHALLENGE,
    },
    { created: 'Challenge created.', updated: 'Challenge updated.', deleted: 'Challenge deleted.' },
    list.schoolId,
    list.reload,
  );
  const remove = (c: Challenge) =>
    actions.remove(
      c.id,
      `Delete challenge? “${c.title}” will be removed. Students who already finished keep their points.`,
    );

  return (
    <KitPage
      title="Challenges"
      hint="Set goals for students — for each student on their own, or as a team goal a whole class or house works towards together."
    >
      <ListHead newLabel="New challenge" onNew={() => setEditing('new')} error={list.error} />
      <KitTable<Challenge>
        rows={list.data ?? []}
        state={{ loading: list.loading }}
        empty="No challenges yet."
        columns={[
          {
            head: 'Challenge',
            cell: (c) => {
              const status = runStatus(c.startDay ?? '', c.endDay ?? '', now);
              return (
                <div>
                  <span className={styles.name}>
                    <span className={styles.title}>{c.title}</span>
                    <KitBadge tone={STATUS_TONE[status]}>{status}</KitBadge>
                    {c.mode === 'TEAM' ? <KitBadge tone="info">Team goal</KitBadge> : null}
                  </span>
                  <div className={styles.muted}>{challengeSummary(c)}</div>
                </div>
              );
            },
          },
          { head: 'For', cell: (c) => challengeAudience(c) },
          { head: 'Reward', cell: (c) => `${c.reward ?? 0} XP` },
          { head: 'Finished', cell: (c) => challengeFinished(c) },
          {
            head: '',
            cell: (c) => (
              <RowActions onEdit={() => setEditing(c)} onDelete={() => void remove(c)} />
            ),
          },
        ]}
      />
      {editing ? (
        <ChallengeForm
          challenge={editing === 'new' ? null : editing}
          now={now}
          classes={classes}
          houses={houses.data ?? []}
          onSave={(input) => actions.save(editing === 'new' ? null : editing.id, input)}
          onClose={() => setEditing(null)}
        />
      ) : null}
    </KitPage>
  );
}
