// One class and subject's scheme weeks: a teacher of the class marks each week taught, partly
// taught or not taught; anyone else reads the marks.
import { useEffect, useState } from 'react';
import { MARK_WEEK_TAUGHT, TEACHING_WEEKS } from '../api/teachingQualityDocuments';
import { localDayKey, toDateOnly } from '@tvh/common/dates/utcDays';
import { KitBadge, KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useServerAnswer } from '../hooks/useServerAnswer';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import {
  MARK_CHOICES,
  markInput,
  rowLabel,
  weekNoteText,
  weekTopicsText,
  type CoverageRow,
  type MarkStatus,
  type TeachingWeek,
  type TeachingWeeks,
} from '../quality/trackerModel';
import { TaughtBadge } from './QualityParts';
import styles from './TeachingQuality.module.css';

export function QualityWeeksDialog({
  row,
  termId,
  onMarked,
  onClose,
}: {
  row: CoverageRow;
  termId: string;
  onMarked: () => void;
  onClose: () => void;
}) {
  const weeks = useServerAnswer<TeachingWeeks>(TEACHING_WEEKS, {
    termId,
    classSectionId: row.classSectionId,
    subjectId: row.subjectId,
  });
  const data = weeks.data;
  let body;
  if (weeks.error)
    body = (
      <p className={styles.alert} role="alert">
        {weeks.error}
      </p>
    );
  else if (!data) body = <p className={styles.muted}>Loading…</p>;
  else if (!data.schemeId)
    body = (
      <p className={styles.muted}>
        There is no scheme of work for this class and subject this term.
      </p>
    );
  else
    body = (
      <>
        <p className={styles.muted}>
          {data.canMark
            ? 'Mark each week once you have taught it to this class. Each arm of a class is marked on its own.'
            : 'Only a teacher of this subject for this class marks its weeks.'}
          {data.currentWeek ? ` This is week ${data.currentWeek}.` : ''}
        </p>
        <ul className={styles.weeks} aria-label="Weeks">
          {data.weeks.map((w) => (
            <WeekLine
              key={w.id}
              week={w}
              classSectionId={row.classSectionId}
              canMark={data.canMark}
              onMarked={() => {
                void weeks.reload();
                onMarked();
              }}
            />
          ))}
        </ul>
      </>
    );
  return (
    <KitModal title={`${rowLabel(row)}: weeks`} onClose={onClose}>
      {body}
    </KitModal>
  );
}

interface Draft {
  status: MarkStatus | '';
  day: string;
  note: string;
  changed: boolean;
}

const draftOf = (w: TeachingWeek): Draft => ({
  status: w.mark?.status ?? '',
  day: toDateOnly(w.mark?.taughtOn) || localDayKey(),
  note: w.mark?.note ?? '',
  changed: false,
});

function WeekLine({
  week,
  classSectionId,
  canMark,
  onMarked,
}: {
  week: TeachingWeek;
  classSectionId: string;
  canMark: boolean;
  onMarked: () => void;
}) {
  const send = useToastedMutation();
  const [draft, setDraft] = useState<Draft>(() => draftOf(week));
  useEffect(() => setDraft(draftOf(week)), [week]);
  const heading = `Week ${week.weekNumber}`;

  const sendMark = async (next: Draft, toast: string | undefined) => {
    const status = next.status || null;
    const done = await send(
      MARK_WEEK_TAUGHT,
      { input: markInput(week, classSectionId, status, next.day, next.note) },
      toast,
    );
    if (done) onMarked();
  };
  const choose = (value: string) => {
    const next = { ...draft, status: value as Draft['status'], changed: false };
    setDraft(next);
    void sendMark(next, value ? 'Week marked' : 'Mark removed');
  };
  const leave = () => {
    if (!draft.changed) return;
    setDraft({ ...draft, changed: false });
    void sendMark(draft, undefined);
  };

  return (
    <li className={styles.week} aria-label={heading}>
      <div className={styles.weekHead}>
        <strong>{heading}</strong>
        {week.due && !week.mark ? <KitBadge tone="warn">Due</KitBadge> : null}
      </div>
      <div>{weekTopicsText(week)}</div>
      {week.objective ? <div className={styles.sub}>{week.objective}</div> : null}
      <div className={styles.sub}>{weekNoteText(week)}</div>
      {canMark ? (
        <div className={styles.markRow}>
          <KitField label="Taught?">
            <KitSelect
              value={draft.status}
              disabled={!week.planned}
              options={MARK_CHOICES}
              onChange={(e) => choose(e.target.value)}
            />
          </KitField>
          <KitField label="Taught on">
            <KitInput
              type="date"
              value={draft.day}
              max={localDayKey()}
              disabled={!draft.status || draft.status === 'NOT_TAUGHT'}
              onChange={(e) => setDraft({ ...draft, day: e.target.value, changed: true })}
              onBlur={leave}
            />
          </KitField>
          {draft.status ? (
            <KitField label="Note">
              <KitInput
                value={draft.note}
                placeholder="A note (optional)"
                onChange={(e) => setDraft({ ...draft, note: e.target.value, changed: true })}
                onBlur={leave}
              />
            </KitField>
          ) : null}
        </div>
      ) : (
        <div className={styles.markRow}>
          {week.mark ? <TaughtBadge state={week.mark.status} /> : <KitBadge>Not marked</KitBadge>}
          {week.mark?.taughtOn ? <span>{formatDate(week.mark.taughtOn)}</span> : null}
          {week.mark?.note ? <span className={styles.sub}>{week.mark.note}</span> : null}
        </div>
      )}
    </li>
  );
}
