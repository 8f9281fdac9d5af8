// The flashcards of a week: a plain front and a rich-text back each, drafted by hand or by the
// writing assistant from the week's lesson note.
import { useState } from 'react';
import { KitButton, KitField, KitInput } from '@/ui/kit';
import { RichTextEditor } from '@/ui/richtext';
import { cardsToSave, flashcardsOf, NO_CARDS, type EditorCard } from '../notes/aidModel';
import { plainSnippet } from '../notes/noteModel';
import { AidEditorFrame } from './AidEditorFrame';
import type { AidEditorProps } from './SummaryEditor';
import styles from './LessonNotes.module.css';

type Row = Record<string, unknown>;

export const NO_NOTE_FOR_KEY_POINTS =
  "Write this week's lesson note first — AI generates key points from it.";

export function KeyPointsEditor({
  week,
  record,
  noteContent,
  busy,
  generate,
  onSave,
  onDelete,
  onClose,
}: AidEditorProps) {
  const start = flashcardsOf(record).map((c) => ({ front: c.front, back: c.back }));
  const [cards, setCards] = useState<EditorCard[]>(
    start.length ? start : [{ front: '', back: '' }],
  );
  const [source, setSource] = useState(String(record?.source ?? 'MANUAL'));
  const [line, setLine] = useState<string | null>(null);
  // Each card's editor is keyed by a generation count, so a draft replaces what they show.
  const [drafts, setDrafts] = useState(0);
  const change = (i: number, patch: Partial<EditorCard>) =>
    setCards((list) => list.map((c, j) => (j === i ? { ...c, ...patch } : c)));

  const runGenerate = async () => {
    setLine(null);
    if (!plainSnippet(noteContent)) {
      setLine(NO_NOTE_FOR_KEY_POINTS);
      return;
    }
    try {
      const answer = await generate(noteContent);
      const drafted = Array.isArray(answer?.keyPoints) ? (answer.keyPoints as Row[]) : [];
      if (!drafted.length) return;
      setCards(drafted.map((c) => ({ front: String(c.front ?? ''), back: String(c.back ?? '') })));
      setSource('AI');
      setDrafts((n) => n + 1);
    } catch (err) {
      setLine(err instanceof Error && err.message ? err.message : 'AI generation failed.');
    }
  };

  return (
    <AidEditorFrame
      title={`Week ${week} — Key Points`}
      generating={busy.generating}
      generateLine={line}
      onGenerate={() => void runGenerate()}
      stored={!!record}
      saving={busy.saving}
      deleting={busy.deleting}
      onDelete={onDelete}
      onClose={onClose}
      onSave={() => {
        const kept = cardsToSave(cards);
        if (!kept.length) {
          setLine(NO_CARDS);
          return;
        }
        setLine(null);
        onSave(kept, source);
      }}
    >
      {cards.map((card, i) => (
        <fieldset key={`${drafts}-${i}`} className={styles.flashcard}>
          <legend className={styles.label}>Flashcard {i + 1}</legend>
          {cards.length > 1 ? (
            <KitButton
              kind="ghost"
              onClick={() => setCards((list) => list.filter((_, j) => j !== i))}
            >
              Remove
            </KitButton>
          ) : null}
          <KitField label="Front — a question or term">
            <KitInput value={card.front} onChange={(e) => change(i, { front: e.target.value })} />
          </KitField>
          <span className={styles.label}>Back — the answer or explanation</span>
          <RichTextEditor state={card.back} onChange={(html) => change(i, { back: html })} />
        </fieldset>
      ))}
      <KitButton
        kind="ghost"
        onClick={() => setCards((list) => [...list, { front: '', back: '' }])}
      >
        + Add flashcard
      </KitButton>
    </AidEditorFrame>
  );
}
