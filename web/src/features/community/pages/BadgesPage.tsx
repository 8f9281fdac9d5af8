// Badges: the school's own, and the built-in ones, each of which may give a student award when
// it is earned. Read from and saved to the server; nothing of it is kept here.
import { useState } from 'react';
import {
  CREATE_SCHOOL_BADGE,
  DELETE_SCHOOL_BADGE,
  GET_BADGE_SETUP,
  GET_STUDENT_AWARDS_FOR_BADGES,
  SET_BADGE_AWARD,
  UPDATE_SCHOOL_BADGE,
} from '../api/engagementDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { KitPage, KitSelect, KitTable } from '@/ui/kit';
import { BadgeForm, type SchoolBadge } from '../engagement/BadgeForm';
import { BadgeIcon } from '../engagement/BadgeIcon';
import { badgeAwardText } from '../engagement/engagementRules';
import { ListHead, RowActions } from '../engagement/listPieces';
import { useRecordActions } from '../engagement/useRecordActions';
import { useServerRead } from '../engagement/useServerRead';
import styles from '../engagement/engagement.module.css';

interface BuiltInBadge {
  key: string;
  title: string;
  description?: string | null;
  icon?: string | null;
  award?: string | null;
}

interface BadgeSetup {
  builtIn: BuiltInBadge[];
  schoolBadges: SchoolBadge[];
  metrics: { key: string; label: string }[];
  icons: string[];
}

interface AwardChoice {
  id: string;
  title: string;
}

// The one reading of the setup's shape, for the read and for a link's answer alike: the server
// declares each of its fields nullable.
const setupOf = (d: Record<string, unknown>) => d.badgeSetup as BadgeSetup;

function BadgeName({
  badge,
}: {
  badge: { title: string; description?: string | null; icon?: string | null };
}) {
  return (
    <span className={styles.name}>
      <BadgeIcon name={badge.icon} />
      <span>
        <span className={styles.title}>{badge.title}</span>
        {badge.description ? <div className={styles.muted}>{badge.description}</div> : null}
      </span>
    </span>
  );
}

export function BadgesPage() {
  const send = useToastedMutation();
  const setup = useServerRead(GET_BADGE_SETUP, setupOf);
  const awards = useServerRead(
    GET_STUDENT_AWARDS_FOR_BADGES,
    (d) => ((d.awards as { items?: AwardChoice[] } | null)?.items ?? []) as AwardChoice[],
    (school) => ({ input: { school, applicableTo: 'STUDENT', isActive: true, limit: 200 } }),
  );
  const [editing, setEditing] = useState<SchoolBadge | 'new' | null>(null);
  const [linking, setLinking] = useState(false);
  const actions = useRecordActions(
    { create: CREATE_SCHOOL_BADGE, update: UPDATE_SCHOOL_BADGE, remove: DELETE_SCHOOL_BADGE },
    { created: 'Badge created.', updated: 'Badge updated.', deleted: 'Badge deleted.' },
    setup.schoolId,
    setup.reload,
  );
  const awardList = awards.data ?? [];
  const noAwards = awards.data !== null && awardList.length === 0;
  const metricLabel = (key: string) => setup.data?.metrics.find((m) => m.key === key)?.label ?? key;

  const link = async (badgeKey: string, awardId: string) => {
    // The selects wait for the school: the server needs it to link an award.
    const { schoolId } = setup;
    if (!schoolId) return;
    setLinking(true);
    const done = await send(
      SET_BADGE_AWARD,
      { schoolId, badgeKey, awardId: awardId || null },
      awardId ? 'Award linked.' : 'Award unlinked.',
    );
    setLinking(false);
    if (done?.setBadgeAward) setup.replace(setupOf({ badgeSetup: done.setBadgeAward }));
  };

  return (
    <KitPage
      title="Badges"
      hint="Make your own badges, and link any badge to one of your student awards so earning the badge gives the award automatically."
    >
      {setup.error ? <p role="alert">{setup.error}</p> : null}
      {awards.error ? <p role="alert">{awards.error}</p> : null}
      {noAwards ? (
        <p className={styles.muted}>
          To give an award with a badge, first create a student award in Awards.
        </p>
      ) : null}
      <ListHead
        newLabel="New badge"
        onNew={() => setEditing('new')}
        error={null}
        disabled={!setup.data}
      />
      <h2 className={styles.heading}>Your school&apos;s badges</h2>
      <KitTable<SchoolBadge>
        rows={setup.data?.schoolBadges ?? []}
        state={{ loading: setup.loading }}
        empty="No badges of your own yet."
        columns={[
          { head: 'Badge', cell: (b) => <BadgeName badge={b} /> },
          { head: 'Earned for', cell: (b) => `${metricLabel(b.metric)}: ${b.target}` },
          { head: 'Gives award', cell: (b) => badgeAwardText(b.award, awardList) },
          {
            head: '',
            cell: (b) => (
              <RowActions
                onEdit={() => setEditing(b)}
                onDelete={() =>
                  void actions.remove(
                    b.id,
                    `Delete badge? “${b.title}” can't be earned any more. Students who have it keep it.`,
                  )
                }
              />
            ),
          },
        ]}
      />
      <h2 className={styles.heading}>Built-in badges</h2>
      <p className={styles.muted}>
        Every student can earn these. Link one to an award to give it automatically.
      </p>
      <KitTable<BuiltInBadge>
        rows={setup.data?.builtIn ?? []}
        state={{ loading: setup.loading }}
        rowKey="key"
        columns={[
          { head: 'Badge', cell: (b) => <BadgeName badge={b} /> },
          {
            head: 'Gives award',
            cell: (b) => (
              <KitSelect
                aria-label={`Gives award: ${b.title}`}
                value={b.award ?? ''}
                placeholder="No award"
                disabled={linking || !setup.schoolId || awardList.length === 0}
                options={awardList.map((a) => [a.id, a.title] as const)}
                onChange={(e) => void link(b.key, e.target.value)}
              />
            ),
          },
        ]}
      />
      {editing && setup.data ? (
        <BadgeForm
          badge={editing === 'new' ? null : editing}
          choices={{ metrics: setup.data.metrics, icons: setup.data.icons, awards: awardList }}
          onSave={(input) => actions.save(editing === 'new' ? null : editing.id, input)}
          onClose={() => setEditing(null)}
        />
      ) : null}
    </KitPage>
  );
}
