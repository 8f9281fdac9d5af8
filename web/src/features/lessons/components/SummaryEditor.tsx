// The summary of a week: a short recap in rich text, by hand or drafted from the lesson note.
import { useState } from 'react';
import { RichTextEditor } from '@/ui/richtext';
import { plainSnippet } from '../notes/noteModel';
import { AidEditorFrame } from './AidEditorFrame';
import styles from './LessonNotes.module.css';

type Row = Record<string, unknown>;

export const NO_NOTE_FOR_SUMMARY =
  "Write this week's lesson note first — AI generates a summary from it.";

/** What the page hands either week editor. */
export interface AidEditorProps {
  week: number;
  record: Row | null;
  noteContent: string;
  busy: { saving: boolean; deleting: boolean; generating: boolean };
  generate: (content: string) => Promise<Row | null>;
  onSave: (value: unknown, source: string) => void;
  onDelete: () => void;
  onClose: () => void;
}

export function SummaryEditor({
  week,
  record,
  noteContent,
  busy,
  generate,
  onSave,
  onDelete,
  onClose,
}: AidEditorProps) {
  const [content, setContent] = useState(typeof record?.content === 'string' ? record.content : '');
  const [source, setSource] = useState(String(record?.source ?? 'MANUAL'));
  const [line, setLine] = useState<string | null>(null);

  const runGenerate = async () => {
    setLine(null);
    if (!plainSnippet(noteContent)) {
      setLine(NO_NOTE_FOR_SUMMARY);
      return;
    }
    try {
      const answer = await generate(noteContent);
      const drafted = typeof answer?.content === 'string' ? answer.content : '';
      if (!drafted) return;
      setContent(drafted);
      setSource('AI');
    } catch (err) {
      setLine(err instanceof Error && err.message ? err.message : 'AI generation failed.');
    }
  };

  return (
    <AidEditorFrame
      title={`Week ${week} — Summary`}
      generating={busy.generating}
      generateLine={line}
      onGenerate={() => void runGenerate()}
      stored={!!record}
      saving={busy.saving}
      deleting={busy.deleting}
      onDelete={onDelete}
      onClose={onClose}
      onSave={() => onSave(content, source)}
    >
      <span className={styles.label}>Content</span>
      <RichTextEditor
        state={content}
        onChange={setContent}
        placeholder="A short, student-friendly recap of this week's lesson."
      />
    </AidEditorFrame>
  );
}
