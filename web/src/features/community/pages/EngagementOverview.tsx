// The engagement overview: how many students use their app, class by class, and who has not
// been seen for a week. Read from the server each time; nothing of it is kept here.
import { useApolloClient } from '@apollo/client';
import { useEffect, useMemo, useState } from 'react';
import type { GetEngagementOverviewAnswer } from '@/sync/answers.generated';
import { GET_ENGAGEMENT_OVERVIEW } from '@/sync/operations/engagementDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitBadge, KitField, KitPage, KitSelect, KitTable, useSchoolId } from '@/ui/kit';
import {
  activeShare,
  classChoices,
  cutShortText,
  lastActiveText,
} from '../engagement/overviewText';
import styles from '../engagement/engagement.module.css';

type Overview = GetEngagementOverviewAnswer['engagementOverview'];
type ClassRow = Overview['classes'][number];
type Disengaged = Overview['disengaged'][number];

export function EngagementOverview() {
  const client = useApolloClient();
  const schoolId = useSchoolId('admin');
  const sections = useLoadFromDB({ store: 'class_sections_with_details', pageSize: 200 });
  const choices = useMemo(() => classChoices(sections.items), [sections.items]);
  const [classSectionId, setClassSectionId] = useState('');
  const [overview, setOverview] = useState<Overview | null>(null);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    if (!schoolId) return;
    let live = true;
    setFailed(false);
    queryOrThrow(client, GET_ENGAGEMENT_OVERVIEW, {
      schoolId,
      classSectionId: classSectionId || null,
    })
      .then((data) => live && setOverview(data.engagementOverview ?? null))
      .catch(() => live && setFailed(true));
    return () => {
      live = false;
    };
  }, [client, schoolId, classSectionId]);

  const loading = !overview && !failed;
  const hint = overview ? cutShortText(overview.disengaged.length, overview.disengagedCount) : null;

  return (
    <KitPage
      title="Student engagement"
      hint="Activity in the student app — reading, quizzes, games and assignments. Attendance isn't counted."
    >
      <div className={styles.filter}>
        <KitField label="Class">
          <KitSelect
            value={classSectionId}
            placeholder="All classes"
            options={choices.map((c) => [c.id, c.label] as const)}
            onChange={(e) => setClassSectionId(e.target.value)}
          />
        </KitField>
      </div>
      {failed ? (
        <p role="alert">Couldn&apos;t load engagement.</p>
      ) : (
        <>
          <dl className={styles.figures}>
            {(
              [
                ['Students', overview?.totalStudents],
                ['Active in the last 7 days', overview?.activeThisWeek],
                ['Inactive for over a week', overview?.disengagedCount],
              ] as const
            ).map(([label, value]) => (
              <div key={label} className={styles.figure}>
                <dt>{label}</dt>
                <dd>{value ?? '—'}</dd>
              </div>
            ))}
          </dl>
          <h2 className={styles.heading}>By class</h2>
          <KitTable<ClassRow>
            rows={overview?.classes ?? []}
            state={{ loading }}
            rowKey={(r) => r.classSectionId ?? r.name}
            columns={[
              { head: 'Class', cell: (r) => r.name },
              { head: 'Students', cell: (r) => r.students },
              { head: 'Active this week', cell: (r) => activeShare(r.activeThisWeek, r.students) },
              { head: 'Average XP this term', cell: (r) => r.averageXp },
            ]}
          />
          <h2 className={styles.heading}>Needs a nudge</h2>
          <KitTable<Disengaged>
            rows={overview?.disengaged ?? []}
            state={{ loading }}
            rowKey="studentId"
            empty="Everyone has used the app in the last week."
            columns={[
              {
                head: 'Student',
                cell: (r) => (
                  <span className={styles.name}>
                    {r.name}
                    {r.lostStreak ? <KitBadge tone="warn">lost a streak</KitBadge> : null}
                  </span>
                ),
              },
              { head: 'Class', cell: (r) => r.className },
              { head: 'Last active', cell: (r) => lastActiveText(r.lastActiveDay, r.daysInactive) },
              { head: 'Level', cell: (r) => r.level },
            ]}
          />
          {hint ? <p className={styles.muted}>{hint}</p> : null}
        </>
      )}
    </KitPage>
  );
}
