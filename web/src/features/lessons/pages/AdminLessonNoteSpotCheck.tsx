// "Lesson Notes" of Curriculum Management: the administrator approves teachers' lesson notes one
// by one or in bulk, reads them, sends them back with a reason, and raises or clears flags.
import { useMemo, useState } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { confirmAction, KitBadge, KitButton, KitField, KitModal, KitSelect } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { RenderHTML } from '@/ui/richtext';
import { SessionTermPicker, useSessions } from '@/ui/sessions';
import { NoteFileControls } from '../components/NoteFileControls';
import {
  FLAG_TEXTS,
  NoteReasonDialog,
  SEND_BACK_TEXTS,
  type ReasonDialogTexts,
} from '../components/NoteReasonDialog';
import { useLessonNoteSpotCheck } from '../hooks/useLessonNoteSpotCheck';
import { firstOpenFlag, noteOf, plainSnippet, weekLabel } from '../notes/noteModel';
import {
  approveAllQuestion,
  approveSelectedQuestion,
  EMPTY_TEXT,
  modeOf,
  OPEN_FLAGS,
  reviewLabel,
  reviewStatusOf,
  TO_APPROVE,
  type SpotMode,
} from '../notes/spotCheck';
import styles from '../components/LessonNotes.module.css';

type Row = Record<string, unknown>;

const nameOf = (v: unknown) => String((v as Row | null)?.name ?? '');
const sectionLine = (note: Row) => {
  const section = (note.classSection ?? {}) as Row;
  return `${nameOf(section.class)} ${String(section.section ?? '')}`.trim();
};
const weekOf = (note: Row) => weekLabel(noteOf(note).weekNumber);

export function AdminLessonNoteSpotCheck() {
  const s = useLessonNoteSpotCheck();
  const sessions = useSessions();
  const teachers = useLoadFromDB<Row>({ store: 'teachers', pageSize: 500 });
  const subjects = useLoadFromDB<Row>({ store: 'subjects', pageSize: 500 });
  const [sessionId, setSessionId] = useState('');
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [reading, setReading] = useState<Row | null>(null);
  const [dialog, setDialog] = useState<{ note: Row; texts: ReasonDialogTexts } | null>(null);
  const mode = modeOf(s.filter);

  // A session without a term is kept on the page: the server filters by term only.
  const shown = useMemo(() => {
    if (mode !== 'Browse' || !sessionId || s.filter.term) return s.notes;
    const terms = new Set(sessions.termIdsOf(sessionId));
    return s.notes.filter((n) => terms.has(String((n.term as Row | null)?.id ?? '')));
  }, [mode, sessionId, s.filter.term, s.notes, sessions]);
  const waiting = shown.filter((n) => reviewStatusOf(n) !== 'APPROVED');
  // Only ticked notes still shown count: a filter may have hidden notes ticked before, and what
  // is approved must be what the administrator sees.
  const ticked = waiting.map((n) => String(n.id)).filter((id) => selected.has(id));
  const acting = s.busy !== null;

  const setMode = (next: SpotMode) => {
    setSelected(new Set());
    setSessionId('');
    s.setFilter(next === 'To Approve' ? TO_APPROVE : next === 'Open Flags' ? OPEN_FLAGS : {});
  };
  const approve = async (ids: string[]) => {
    const done = await s.approve(ids);
    setSelected((prev) => new Set([...prev].filter((id) => !done.includes(id))));
    return done.length > 0;
  };
  const approveAll = async () => {
    if (await confirmAction(approveAllQuestion(shown.length), { confirmLabel: 'Approve all' }))
      await approve(shown.map((n) => String(n.id)));
  };
  const approveSelected = async () => {
    const ids = ticked;
    if (
      ids.length &&
      (await confirmAction(approveSelectedQuestion(ids.length), { confirmLabel: 'Approve' }))
    )
      await approve(ids);
  };
  const dialogLine = (note: Row) => `${sectionLine(note)} ·${weekOf(note)}`;
  const subjectOptions = subjects.items.map((x) => [String(x.id), String(x.name ?? '')] as const);
  const teacherOptions = teachers.items.map(
    (t) =>
      [String(t.id), `${String(t.firstName ?? '')} ${String(t.lastName ?? '')}`.trim()] as const,
  );

  return (
    <div className={styles.page}>
      <div className={styles.toolbar}>
        <h2 className={styles.editorTitle}>Lesson Notes</h2>
        <div className={styles.buttons} role="group" aria-label="Show">
          {(['To Approve', 'Open Flags', 'Browse'] as const).map((m) => (
            <KitButton
              key={m}
              kind={m === mode ? 'primary' : 'ghost'}
              aria-pressed={m === mode}
              onClick={() => setMode(m)}
            >
              {m}
            </KitButton>
          ))}
        </div>
      </div>
      {mode === 'To Approve' ? (
        <div className={styles.info}>
          <span>
            Students and parents see a lesson note only after you approve it. Assignments made from
            a note reach students at the same time. A teacher&apos;s edit brings the note back here.
          </span>
          {shown.length > 1 ? (
            <KitButton disabled={acting} onClick={() => void approveAll()}>
              {s.busy === 'approve' ? 'Approving…' : `Approve all ${shown.length}`}
            </KitButton>
          ) : null}
        </div>
      ) : null}
      {mode === 'Browse' ? (
        <div className={styles.pickerRow}>
          <KitField label="Teacher">
            <KitSelect
              value={s.filter.teacher ?? ''}
              placeholder="All teachers"
              options={teacherOptions}
              onChange={(e) => s.setFilter({ ...s.filter, teacher: e.target.value || undefined })}
            />
          </KitField>
          <KitField label="Subject">
            <KitSelect
              value={s.filter.subject ?? ''}
              placeholder="All subjects"
              options={subjectOptions}
              onChange={(e) => s.setFilter({ ...s.filter, subject: e.target.value || undefined })}
            />
          </KitField>
          <SessionTermPicker
            allowAll
            data={sessions}
            sessionId={sessionId}
            termId={s.filter.term ?? ''}
            onChange={({ sessionId: sid, termId }) => {
              setSessionId(sid);
              s.setFilter({ ...s.filter, term: termId || undefined });
            }}
          />
        </div>
      ) : null}
      {waiting.length ? (
        <div className={styles.fileRow}>
          <KitButton
            kind="ghost"
            onClick={() =>
              setSelected(
                ticked.length === waiting.length
                  ? new Set()
                  : new Set(waiting.map((n) => String(n.id))),
              )
            }
          >
            Select all waiting
          </KitButton>
          <KitButton
            disabled={acting || ticked.length === 0}
            onClick={() => void approveSelected()}
          >
            {s.busy === 'approve'
              ? 'Approving…'
              : ticked.length
                ? `Approve ${ticked.length} selected`
                : 'Approve selected'}
          </KitButton>
        </div>
      ) : null}
      {s.loading && !shown.length ? (
        <p className={styles.muted}>Loading notes…</p>
      ) : !shown.length ? (
        <p className={styles.empty}>{EMPTY_TEXT[mode]}</p>
      ) : (
        <ul className={styles.attempts}>
          {shown.map((note) => {
            const id = String(note.id);
            const model = noteOf(note);
            const status = reviewStatusOf(note);
            const flag = firstOpenFlag(model);
            const snippet = plainSnippet(model.content);
            const heading = `${weekLabel(model.weekNumber)} · ${nameOf(note.subject)}`;
            return (
              <li key={id} className={styles.reviewRow} aria-label={heading}>
                <div className={styles.cardHead}>
                  {status !== 'APPROVED' ? (
                    <input
                      type="checkbox"
                      aria-label={`Select ${heading}`}
                      checked={selected.has(id)}
                      onChange={(e) => {
                        const next = new Set(selected);
                        if (e.target.checked) next.add(id);
                        else next.delete(id);
                        setSelected(next);
                      }}
                    />
                  ) : null}
                  <strong>{heading}</strong>
                  {model.hasOpenFlag ? <KitBadge tone="warn">Flagged</KitBadge> : null}
                  <KitBadge
                    tone={status === 'RETURNED' ? 'warn' : status === 'APPROVED' ? 'ok' : 'muted'}
                  >
                    {reviewLabel(note)}
                  </KitBadge>
                </div>
                <p className={styles.muted}>
                  {sectionLine(note)} · Updated {formatDate(note.updatedAt)}
                  {status === 'RETURNED' && note.reviewNote
                    ? ` · Sent back: ${String(note.reviewNote)}`
                    : ''}
                </p>
                {model.attachment ? (
                  <NoteFileControls
                    noteId={id}
                    attachment={model.attachment}
                    openLabel={`Open ${model.attachment.kind?.toUpperCase() === 'PDF' ? 'PDF' : 'Word'} file${model.attachment.fileName ? `: ${model.attachment.fileName}` : ''}`}
                  />
                ) : null}
                {snippet ? (
                  <button
                    type="button"
                    className={styles.flagLine}
                    title="Read the whole note"
                    onClick={() => setReading(note)}
                  >
                    {snippet}
                  </button>
                ) : !model.attachment ? (
                  <p className={styles.muted}>No content written yet</p>
                ) : null}
                {flag ? (
                  <p>
                    <b>Open flag:</b> {flag.comment}
                  </p>
                ) : null}
                <div className={styles.fileRow}>
                  {snippet ? (
                    <KitButton kind="ghost" disabled={acting} onClick={() => setReading(note)}>
                      Read note
                    </KitButton>
                  ) : null}
                  {status !== 'APPROVED' ? (
                    <KitButton disabled={acting} onClick={() => void approve([id])}>
                      Approve
                    </KitButton>
                  ) : null}
                  {status !== 'RETURNED' ? (
                    <KitButton
                      kind="ghost"
                      disabled={acting}
                      onClick={() => setDialog({ note, texts: SEND_BACK_TEXTS })}
                    >
                      Send back
                    </KitButton>
                  ) : null}
                  {flag ? (
                    <KitButton
                      kind="ghost"
                      disabled={acting}
                      onClick={() => void s.clearFlag(id, flag.id)}
                    >
                      Dismiss Flag
                    </KitButton>
                  ) : (
                    <KitButton
                      kind="ghost"
                      disabled={acting}
                      onClick={() => setDialog({ note, texts: FLAG_TEXTS })}
                    >
                      Flag
                    </KitButton>
                  )}
                </div>
              </li>
            );
          })}
        </ul>
      )}
      {reading ? (
        <KitModal
          title={`${weekOf(reading)} · ${nameOf(reading.subject)}`}
          onClose={() => setReading(null)}
        >
          <p className={styles.muted}>{sectionLine(reading)}</p>
          {noteOf(reading).attachment ? (
            <NoteFileControls
              noteId={String(reading.id)}
              attachment={noteOf(reading).attachment!}
            />
          ) : null}
          {plainSnippet(noteOf(reading).content) ? (
            <RenderHTML text={noteOf(reading).content} />
          ) : (
            <p className={styles.muted}>No text in this note. Open the file to read it.</p>
          )}
          <div className={styles.buttons}>
            {reviewStatusOf(reading) !== 'RETURNED' ? (
              <KitButton
                kind="ghost"
                onClick={() => {
                  setDialog({ note: reading, texts: SEND_BACK_TEXTS });
                  setReading(null);
                }}
              >
                Send back
              </KitButton>
            ) : null}
            {reviewStatusOf(reading) !== 'APPROVED' ? (
              <KitButton
                disabled={acting}
                onClick={async () => {
                  if (await approve([String(reading.id)])) setReading(null);
                }}
              >
                Approve
              </KitButton>
            ) : null}
          </div>
        </KitModal>
      ) : null}
      {dialog ? (
        <NoteReasonDialog
          texts={dialog.texts}
          subjectLine={dialogLine(dialog.note)}
          busy={acting}
          onClose={() => setDialog(null)}
          onSend={async (reason) => {
            const id = String(dialog.note.id);
            const ok =
              dialog.texts === FLAG_TEXTS ? await s.flag(id, reason) : await s.sendBack(id, reason);
            if (ok) setDialog(null);
          }}
        />
      ) : null}
    </div>
  );
}
