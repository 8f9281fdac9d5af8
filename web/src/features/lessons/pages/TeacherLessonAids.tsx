// "Key Points" and "Summary": a card for every week of the chosen class, subject and term, each
// opening the week's editor. Both work offline; drafting with the writing assistant needs the
// server.
import { useCallback, useState } from 'react';
import { AidWeekCards } from '../components/AidWeekCards';
import { KeyPointsEditor } from '../components/KeyPointsEditor';
import { LessonPicker, type LessonChoice } from '../components/LessonPicker';
import { SummaryEditor } from '../components/SummaryEditor';
import { useTeacherLessonKeyPoints, useTeacherLessonSummary } from '../hooks/useTeacherLessonAid';
import { keyPointsLine, summaryLine, weekCount } from '../notes/aidModel';
import styles from '../components/LessonNotes.module.css';

type Row = Record<string, unknown>;
type Aid = ReturnType<typeof useTeacherLessonKeyPoints>;

function useAidPage(aid: Aid) {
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
  const noteOfWeek = (n: number) => aid.notes.find((x) => x.weekNumber === n)?.content ?? '';
  const count = weekCount(
    aid.items.map((r) => Number(r.weekNumber)),
    aid.notes.map((x) => x.weekNumber),
  );
  const busy = { saving: aid.saving, deleting: aid.deleting, generating: aid.generating };
  const removeWeek = async (n: number) => {
    const record = recordOf(n);
    if (record && (await aid.remove(String(record.id)))) setWeek(null);
  };
  return { week, setWeek, choose, recordOf, noteOfWeek, count, busy, removeWeek };
}

export function TeacherKeyPoints() {
  const aid = useTeacherLessonKeyPoints();
  const p = useAidPage(aid);
  return (
    <div className={styles.page}>
      <div className={styles.panel}>
        <LessonPicker options={aid} onChoose={p.choose} />
      </div>
      {p.week !== null ? (
        <KeyPointsEditor
          key={p.week}
          week={p.week}
          record={p.recordOf(p.week)}
          noteContent={p.noteOfWeek(p.week)}
          busy={p.busy}
          generate={aid.generate}
          onSave={async (cards, source) => {
            if (p.week !== null && (await aid.save(p.week, cards, source))) p.setWeek(null);
          }}
          onDelete={() => void (p.week !== null && p.removeWeek(p.week))}
          onClose={() => p.setWeek(null)}
        />
      ) : null}
      {!aid.choice ? null : aid.itemsLoading ? (
        <p className={styles.muted}>Loading key points…</p>
      ) : (
        <AidWeekCards
          count={p.count}
          lineOf={(n) => keyPointsLine(p.recordOf(n))}
          onOpen={p.setWeek}
        />
      )}
    </div>
  );
}

export function TeacherLessonSummary() {
  const aid = useTeacherLessonSummary();
  const p = useAidPage(aid);
  return (
    <div className={styles.page}>
      <div className={styles.panel}>
        <LessonPicker options={aid} onChoose={p.choose} />
      </div>
      {p.week !== null ? (
        <SummaryEditor
          key={p.week}
          week={p.week}
          record={p.recordOf(p.week)}
          noteContent={p.noteOfWeek(p.week)}
          busy={p.busy}
          generate={aid.generate}
          onSave={async (content, source) => {
            if (p.week !== null && (await aid.save(p.week, content, source))) p.setWeek(null);
          }}
          onDelete={() => void (p.week !== null && p.removeWeek(p.week))}
          onClose={() => p.setWeek(null)}
        />
      ) : null}
      {!aid.choice ? null : aid.itemsLoading ? (
        <p className={styles.muted}>Loading summaries…</p>
      ) : (
        <AidWeekCards
          count={p.count}
          lineOf={(n) => summaryLine(p.recordOf(n))}
          onOpen={p.setWeek}
        />
      )}
    </div>
  );
}
