// "Upload a lesson note": a PDF or Word file is read by the server, split into weeks (or kept as
// one note for the term), saved for the ticked classes with each week's questions as its
// assignment, and may fill empty weeks of the scheme of work.
import { useEffect, useMemo, useRef, useState } from 'react';
import { fileNameOf, pickFilePath, readPickedFile } from '@/ui/files/pickFile';
import { postToServer } from '@/ui/images/postToServer';
import { KitButton, KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import type { TeachingSection } from '../teachingOptions';
import { assignmentTitle, assignmentWindow, weekEnded } from '@tvh/common/lessons/assignmentDates';
import {
  noDatesText,
  OBJECTIVE_PROMPT,
  partIndexFor,
  partLine,
  questionLine,
  uploadNameProblem,
  type FileReading,
  type FillRow,
  type ReadWeek,
  type SchemeFillStatus,
} from '../notes/noteImport';
import styles from './LessonNotes.module.css';

type Stage = 'pick' | 'reading' | 'review' | 'saving';

export interface UploadTerm {
  id: string;
  name: string;
  order: number;
  start: string | null;
  end: string | null;
}

const UNREACHABLE = 'Could not reach the server. Check your connection and try again.';
const UNREADABLE_FILE =
  'No text could be read from this file (it may be a scan). It will be kept as an attached file on one note for the whole term.';
const SHORT_DAY = new Intl.DateTimeFormat('en-GB', {
  weekday: 'short',
  day: 'numeric',
  month: 'short',
});

export function NoteUploadDialog({
  subject,
  section,
  sections,
  term,
  schemeFill,
  now = Date.now,
  importNotes,
  fillScheme,
  onClose,
}: {
  subject: string;
  section: string;
  sections: TeachingSection[];
  term: UploadTerm;
  schemeFill: SchemeFillStatus | null;
  now?: () => number;
  importNotes: (input: Record<string, unknown>) => Promise<string | null>;
  fillScheme: (grades: number[], rows: FillRow[]) => Promise<void>;
  onClose: () => void;
}) {
  const [stage, setStage] = useState<Stage>('pick');
  const [error, setError] = useState<string | null>(null);
  const [reading, setReading] = useState<FileReading | null>(null);
  const [part, setPart] = useState(0);
  const [mode, setMode] = useState<'WEEKS' | 'TERM'>('TERM');
  const [ticked, setTicked] = useState<Set<string>>(new Set([section]));
  const [untickedWeeks, setUntickedWeeks] = useState<Set<number>>(new Set());
  const [overwrite, setOverwrite] = useState(false);
  const [fill, setFill] = useState<
    (FillRow & { include: boolean; needsTopic: boolean; needsObjective: boolean })[]
  >([]);

  const weeks: ReadWeek[] = useMemo(() => {
    if (!reading) return [];
    return reading.parts.length ? (reading.parts[part]?.weeks ?? []) : reading.weeks;
  }, [reading, part]);
  const dated = !!term.start && !!term.end;

  // The scheme's state the offer was made from: none when the file was read before it arrived.
  const fillBasis = useRef<SchemeFillStatus | null>(null);
  const startFill = (chosen: ReadWeek[]) => {
    fillBasis.current = schemeFill;
    setFill(
      chosen.flatMap((w) => {
        const s = schemeFill?.weeks.find((x) => x.weekNumber === w.weekNumber);
        if (!s || !s.editable || !(s.needsTopic || s.needsObjective)) return [];
        const topic = s.needsTopic ? (w.topic ?? '') : '';
        const objective = s.needsObjective ? (w.objective ?? '') : '';
        return [
          {
            weekNumber: w.weekNumber,
            topic,
            objective,
            include: !!(topic || objective),
            needsTopic: s.needsTopic,
            needsObjective: s.needsObjective,
          },
        ];
      }),
    );
  };

  // A file read before the scheme's state arrived gets its offer once the state is here.
  useEffect(() => {
    if (stage === 'review' && !fillBasis.current && schemeFill) startFill(weeks);
    // Only the state's arrival makes the offer again; the reviewer's own changes stand.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [schemeFill, stage]);

  const choose = async () => {
    setError(null);
    const path = await pickFilePath([{ name: 'Lesson notes', extensions: ['pdf', 'docx'] }]).catch(
      () => null,
    );
    if (!path) return;
    const name = fileNameOf(path);
    const problem = uploadNameProblem(name);
    if (problem) {
      setError(problem);
      return;
    }
    setStage('reading');
    let bytes: Uint8Array;
    try {
      bytes = await readPickedFile(path);
    } catch {
      setError('The file could not be read.');
      setStage('pick');
      return;
    }
    const reply = await postToServer({ file: new File([bytes], name) }, '/lesson-note-file');
    if (reply instanceof Error) {
      setError(UNREACHABLE);
      setStage('pick');
      return;
    }
    if (!reply.ok || typeof reply.link !== 'string' || !reply.link) {
      setError(
        typeof reply.message === 'string' && reply.message
          ? reply.message
          : 'Could not upload the file.',
      );
      setStage('pick');
      return;
    }
    const read = reply as unknown as FileReading;
    const parts = Array.isArray(read.parts) ? read.parts : [];
    const chosenPart = partIndexFor(parts, term.order);
    const chosen = parts.length ? (parts[chosenPart]?.weeks ?? []) : (read.weeks ?? []);
    const message = typeof read.message === 'string' ? read.message : undefined;
    setReading({ ...read, message, parts, weeks: read.weeks ?? [] });
    setPart(chosenPart);
    setMode(chosen.length ? 'WEEKS' : 'TERM');
    startFill(chosen);
    setStage('review');
  };

  const withQuestions = weeks.filter((w) => (w.assignment?.questions?.length ?? 0) > 0);
  const windowOf = (n: number) => assignmentWindow(term.start, term.end, n);
  const canAssign = (n: number) => {
    const w = windowOf(n);
    return dated && !!w && !weekEnded(w, now());
  };

  const save = async () => {
    if (!reading) return;
    setStage('saving');
    setError(null);
    const input = {
      classSections: [...ticked],
      subject,
      term: term.id,
      attachment: { url: reading.link, fileName: reading.fileName, kind: reading.kind },
      weeks:
        mode === 'WEEKS'
          ? weeks.map((w) => {
              const questions = w.assignment?.questions ?? [];
              const assign =
                dated &&
                questions.length > 0 &&
                canAssign(w.weekNumber) &&
                !untickedWeeks.has(w.weekNumber);
              return {
                weekNumber: w.weekNumber,
                content: w.html,
                assignment: assign
                  ? {
                      title: assignmentTitle(w.weekNumber, w.topic),
                      questions: questions.map((q) => ({
                        question: q.question,
                        questionType: q.questionType,
                        options: q.options,
                      })),
                    }
                  : null,
              };
            })
          : null,
      termContent: mode === 'TERM' ? reading.html : null,
      overwrite,
    };
    const failure = await importNotes(input);
    if (failure) {
      setError(failure);
      setStage('review');
      return;
    }
    const rows = fill.filter((r) => r.include);
    const grades = [...new Set(sections.filter((s) => ticked.has(s.id)).map((s) => s.grade))];
    if (rows.length) await fillScheme(grades, rows);
    onClose();
  };

  const busy = stage === 'reading' || stage === 'saving';
  const termName = term.name;

  return (
    <KitModal
      title="Upload a lesson note"
      onClose={() => {
        if (!busy) onClose();
      }}
      onSave={stage === 'review' || stage === 'saving' ? () => void save() : undefined}
      saving={stage === 'saving'}
      canSave={!busy && ticked.size > 0}
    >
      {error ? <p className={styles.error}>{error}</p> : null}
      {stage === 'pick' ? (
        <>
          <p className={styles.muted}>
            Choose a PDF or Word (.docx) file. A file that covers the whole term is fine: where it
            has headings such as &quot;Week 1&quot;, it can be split into one note per week.
          </p>
          <div>
            <KitButton kind="ghost" onClick={() => void choose()}>
              Choose file
            </KitButton>
          </div>
        </>
      ) : null}
      {stage === 'reading' ? <p className={styles.muted}>Uploading and reading the file…</p> : null}
      {reading && (stage === 'review' || stage === 'saving') ? (
        <div className={styles.uploadReview}>
          {reading.parts.length > 1 ? (
            <fieldset className={styles.flashcard}>
              <legend>
                This file has {reading.parts.length} terms. Choose the part to save into{' '}
                {termName || 'this term'}.
              </legend>
              {reading.parts.map((p, i) => (
                <label key={i} className={styles.check}>
                  <input
                    type="radio"
                    name="part"
                    checked={part === i}
                    onChange={() => {
                      setPart(i);
                      setMode(p.weeks.length ? 'WEEKS' : 'TERM');
                      startFill(p.weeks);
                    }}
                  />
                  {partLine(p, i, p.termOrder === term.order)}
                </label>
              ))}
            </fieldset>
          ) : null}
          {!reading.readable ? (
            <p className={styles.muted}>{reading.message || UNREADABLE_FILE}</p>
          ) : weeks.length ? (
            <>
              <p>
                Found {counted(weeks.length, 'week')}: {weeks.map((w) => w.weekNumber).join(', ')}
              </p>
              <label className={styles.check}>
                <input
                  type="radio"
                  name="mode"
                  checked={mode === 'WEEKS'}
                  onChange={() => setMode('WEEKS')}
                />
                Save one note per week
              </label>
              <label className={styles.check}>
                <input
                  type="radio"
                  name="mode"
                  checked={mode === 'TERM'}
                  onChange={() => setMode('TERM')}
                />
                Keep it as one note for the whole term
              </label>
            </>
          ) : (
            <p className={styles.muted}>
              No week headings were found, so this will be saved as one note for the whole term. To
              get a note per week, give each week a heading on its own line, such as &quot;Week
              1&quot;, and upload again.
            </p>
          )}
          <fieldset className={styles.flashcard}>
            <legend>Save for</legend>
            {sections.map((s) => (
              <label key={s.id} className={styles.check}>
                <input
                  type="checkbox"
                  checked={ticked.has(s.id)}
                  onChange={(e) => {
                    const next = new Set(ticked);
                    if (e.target.checked) next.add(s.id);
                    else next.delete(s.id);
                    setTicked(next);
                  }}
                />
                {s.name}
              </label>
            ))}
          </fieldset>
          {mode === 'WEEKS' && withQuestions.length ? (
            <fieldset className={styles.flashcard}>
              <legend>Assignments ({counted(withQuestions.length, 'week')})</legend>
              <p className={styles.muted}>
                {dated
                  ? "Each week's assignment is given to every class you save for. Students see it from that week's Monday, and it is due on its Friday. 5 marks a question. You can change marks, the deadline and answers later in Assignments; multiple-choice questions need their right answer set there before they can be marked."
                  : noDatesText(termName)}
              </p>
              {withQuestions.map((w) => {
                const questions = w.assignment?.questions ?? [];
                const win = windowOf(w.weekNumber);
                const ended = weekEnded(win, now());
                const when = !dated
                  ? ''
                  : !win
                    ? ' · after the term ends, so none will be made'
                    : ended
                      ? ' · this week has ended, so none will be made'
                      : ` · opens ${SHORT_DAY.format(win.opensAt)}, due ${SHORT_DAY.format(win.dueAt)}`;
                const allowed = canAssign(w.weekNumber);
                return (
                  <div key={w.weekNumber} className={styles.fileBox}>
                    <label className={styles.check}>
                      <input
                        type="checkbox"
                        disabled={!allowed}
                        checked={allowed && !untickedWeeks.has(w.weekNumber)}
                        onChange={(e) => {
                          const next = new Set(untickedWeeks);
                          if (e.target.checked) next.delete(w.weekNumber);
                          else next.add(w.weekNumber);
                          setUntickedWeeks(next);
                        }}
                      />
                      {`${assignmentTitle(w.weekNumber, w.topic)} — ${counted(questions.length, 'question')}, ${5 * questions.length} marks${when}`}
                    </label>
                    <ol>
                      {questions.map((q, i) => (
                        <li key={i}>{questionLine(q)}</li>
                      ))}
                    </ol>
                  </div>
                );
              })}
            </fieldset>
          ) : null}
          {fill.length ? (
            <fieldset className={styles.flashcard}>
              <legend>Fill the scheme of work ({counted(fill.length, 'empty week')})</legend>
              <p className={styles.muted}>
                These weeks of the scheme of work have no topic or objective yet. The boxes show
                what your file says; check them, and untick a week to leave it. Only empty parts are
                filled, for every teacher of this class and subject. New topics wait for the
                admin&apos;s approval in the curriculum library.
              </p>
              {fill.map((row, i) => {
                const set = (patch: Partial<FillRow & { include: boolean }>) =>
                  setFill((rows) => rows.map((r, j) => (j === i ? { ...r, ...patch } : r)));
                return (
                  <div key={row.weekNumber} className={styles.fileBox}>
                    <label className={styles.check}>
                      <input
                        type="checkbox"
                        checked={row.include}
                        onChange={(e) => set({ include: e.target.checked })}
                      />
                      Week {row.weekNumber}
                    </label>
                    {row.needsTopic ? (
                      <KitInput
                        aria-label={`Topic of week ${row.weekNumber}`}
                        value={row.topic}
                        maxLength={200}
                        placeholder="Topic"
                        onChange={(e) => set({ topic: e.target.value, include: true })}
                      />
                    ) : (
                      <span className={styles.muted}>Topic already in the scheme</span>
                    )}
                    {row.needsObjective ? (
                      <KitTextArea
                        aria-label={OBJECTIVE_PROMPT}
                        title={OBJECTIVE_PROMPT}
                        value={row.objective}
                        maxLength={1000}
                        placeholder={`${OBJECTIVE_PROMPT} …`}
                        onChange={(e) => set({ objective: e.target.value, include: true })}
                      />
                    ) : (
                      <span className={styles.muted}>Objective already in the scheme</span>
                    )}
                  </div>
                );
              })}
            </fieldset>
          ) : weeks.length && schemeFill?.note ? (
            <p className={styles.muted}>{schemeFill.note}</p>
          ) : null}
          <KitField label="Replace notes already written for the same class and week">
            <input
              type="checkbox"
              checked={overwrite}
              onChange={(e) => setOverwrite(e.target.checked)}
            />
          </KitField>
        </div>
      ) : null}
    </KitModal>
  );
}
