// "Key Points" and "Summary": a card for every week of the chosen class, subject and term, each
// opening the week's editor. Both work offline; drafting with the writing assistant needs the
// server.
import { Fragment, useCallback, useState, type ReactNode } from 'react';
import { KitPage } from '@/ui/kit';
import { AidWeekCards } from '../components/AidWeekCards';
import { KeyPointsEditor } from '../components/KeyPointsEditor';
import { LessonPicker, type LessonChoice } from '../components/LessonPicker';
import { SummaryEditor, type AidEditorProps } from '../components/SummaryEditor';
import { useTeacherLessonKeyPoints, useTeacherLessonSummary } from '../hooks/useTeacherLessonAid';
import { keyPointsLine, summaryLine, weekCount } from '../notes/aidModel';
import styles from '../components/LessonNotes.module.css';

type Row = Record<string, unknown>;
type Aid = ReturnType<typeof useTeacherLessonKeyPoints>;

/** The pickers, the week cards and the open week's editor of one kind of aid. */
function AidPage({
  title,
  aid,
  loadingText,
  lineOf,
  editor,
}: {
  title: string;
  aid: Aid;
  loadingText: string;
  lineOf: (record: Row | null) => string;
  editor: (props: AidEditorProps) => ReactNode;
}) {
  const [week, setWeek] = useState<number | null>(null);
  const { load } = aid;
  const choose = useCallback(
    (choice: LessonChoice | null) => {
      setWeek(null);
      if (choice) load(choice);
    },
    [load],
  );
  const recordOf = (n: number) =>
    (aid.items.find((r) => Number(r.weekNumber) === n) as Row | undefined) ?? null;
  const count = weekCount(
    aid.items.map((r) => Number(r.weekNumber)),
    aid.notes.map((x) => x.weekNumber),
  );
  const open = week === null ? null : recordOf(week);

  return (
    <KitPage title={title}>
      <div className={styles.panel}>
        <LessonPicker options={aid} onChoose={choose} />
      </div>
      {week !== null ? (
        // A new week starts its editor afresh.
        <Fragment key={week}>
          {editor({
            week,
            record: open,
            noteContent: aid.notes.find((x) => x.weekNumber === week)?.content ?? '',
            busy: { saving: aid.saving, deleting: aid.deleting, generating: aid.generating },
            generate: aid.generate,
            onSave: async (value, source) => {
              if (await aid.save(week, value, source)) setWeek(null);
            },
            onDelete: async () => {
              if (open && (await aid.remove(String(open.id)))) setWeek(null);
            },
            onClose: () => setWeek(null),
          })}
        </Fragment>
      ) : null}
      {!aid.choice ? null : aid.itemsLoading ? (
        <p className={styles.muted}>{loadingText}</p>
      ) : (
        <AidWeekCards count={count} lineOf={(n) => lineOf(recordOf(n))} onOpen={setWeek} />
      )}
    </KitPage>
  );
}

export function TeacherKeyPoints() {
  return (
    <AidPage
      title="Key Points"
      aid={useTeacherLessonKeyPoints()}
      loadingText="Loading key points…"
      lineOf={keyPointsLine}
      editor={(props) => <KeyPointsEditor {...props} />}
    />
  );
}

export function TeacherLessonSummary() {
  return (
    <AidPage
      title="Summary"
      aid={useTeacherLessonSummary()}
      loadingText="Loading summaries…"
      lineOf={summaryLine}
      editor={(props) => <SummaryEditor {...props} />}
    />
  );
}
