import '@fontsource/jetbrains-mono/400.css';
import '@fontsource/noto-serif/400.css';
import '@fontsource/noto-serif/700.css';
import 'katex/dist/katex.min.css';
import type { Editor } from '@tiptap/core';
import type { Node as ProseMirrorNode } from '@tiptap/pm/model';
import { EditorContent, useEditor } from '@tiptap/react';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useFieldLabelId } from '../kit/KitField';
import { MathsDialog, type MathsMode } from '../maths/MathsDialog';
import { EditorToolbar } from './EditorToolbar';
import { editorExtensions } from './editorExtensions';
import { SelectionBubble } from './SelectionBubble';
import { selectedText } from './selectedText';
import { StatusLine } from './StatusLine';
import { countDocument, type TextCounts } from './textCounts';
import styles from './RichTextEditor.module.css';

export interface ToolbarExtraContext {
  editor: Editor;
  getSelectedText: () => string;
}

export interface RichTextEditorCoreProps {
  state?: string;
  onChange?: (html: string) => void;
  max?: number;
  getCount?: (counts: TextCounts) => void;
  placeholder?: string;
  className?: string;
  wrapperClassName?: string;
  onLimitExceeded?: (max: number) => void;
  onNotice?: (text: string) => void;
  toolbarExtra?: (context: ToolbarExtraContext) => ReactNode;
  allowImages?: boolean;
  /** The id of the element naming the writing area, where no field around it names it. */
  labelledBy?: string;
  /** The name of the writing area, where no element on the page names it. */
  label?: string;
}

interface MathsRequest {
  tab: string;
  selection: string;
  /** Edit mode: the position and kind of the clicked formula. */
  editAt?: { pos: number; latex: string; mode: MathsMode };
}

const EMPTY_COUNTS: TextCounts = { char: 0, words: 0 };
const UNNAMED_AREA = 'Text';

/** The rich-text field: toolbar, text, counters and limit, paste and drop rules, maths. */
export function RichTextEditorCore(props: RichTextEditorCoreProps) {
  const {
    state = '',
    max,
    placeholder = 'Click here to start',
    className,
    wrapperClassName,
    toolbarExtra,
    allowImages = true,
  } = props;
  const latest = useRef(props);
  latest.current = props;
  const [counts, setCounts] = useState<TextCounts>(EMPTY_COUNTS);
  const [maths, setMaths] = useState<MathsRequest | null>(null);

  const extensions = useMemo(
    () =>
      editorExtensions({
        placeholder,
        allowImages,
        getMax: () => latest.current.max,
        onLimitRefused: (limit) => latest.current.onLimitExceeded?.(limit),
        notify: (text) => latest.current.onNotice?.(text),
        onFormulaClick: (node: ProseMirrorNode, pos: number) =>
          setMaths({
            tab: 'structures',
            selection: '',
            editAt: {
              pos,
              latex: String(node.attrs.latex ?? ''),
              mode: node.type.name === 'blockMath' ? 'block' : 'inline',
            },
          }),
      }),
    [placeholder, allowImages],
  );

  // In a field, the writing area is named by the field's label; outside one, by the name given,
  // else by the caller's prompt, else plainly: a text box is never left without a name.
  const fieldLabelId = useFieldLabelId();
  const labelId = props.labelledBy ?? fieldLabelId;
  const label = labelId ? undefined : (props.label ?? props.placeholder ?? UNNAMED_AREA);
  const editor = useEditor(
    {
      extensions,
      content: state,
      immediatelyRender: true,
      editorProps: {
        attributes: {
          class: [styles.text, className].filter(Boolean).join(' '),
          ...(labelId ? { 'aria-labelledby': labelId } : {}),
          ...(label ? { 'aria-label': label } : {}),
        },
      },
      onUpdate: ({ editor: changed }) => {
        const c = countDocument(changed.state.doc);
        setCounts(c);
        latest.current.getCount?.(c);
        latest.current.onChange?.(changed.getHTML());
      },
    },
    [extensions],
  );

  // Counted once the editor exists (its creation happens during the first render).
  useEffect(() => {
    if (!editor) return;
    const c = countDocument(editor.state.doc);
    setCounts(c);
    latest.current.getCount?.(c);
  }, [editor]);

  // Outside content replaces the text only when it differs from what the editor holds, so a
  // parent that writes back what onChange gave it causes no reload.
  useEffect(() => {
    if (!editor || editor.isDestroyed) return;
    if (state.trim() === editor.getHTML().trim()) return;
    editor.commands.setContent(state, { emitUpdate: false });
    setCounts(countDocument(editor.state.doc));
  }, [state, editor]);

  if (!editor) return null;

  const openMaths = (tab: string) => setMaths({ tab, selection: selectedText(editor) });

  const finishMaths = (latex: string, mode: MathsMode) => {
    const edit = maths?.editAt;
    setMaths(null);
    if (edit) {
      const node = editor.state.doc.nodeAt(edit.pos);
      if (node)
        editor.view.dispatch(
          editor.state.tr.setNodeMarkup(edit.pos, undefined, { ...node.attrs, latex }),
        );
      return;
    }
    editor
      .chain()
      .focus()
      .deleteSelection()
      .insertContent({ type: mode === 'block' ? 'blockMath' : 'inlineMath', attrs: { latex } })
      .run();
  };

  const insertHtml = (html: string) => {
    setMaths(null);
    editor.chain().focus().insertContent(html).run();
  };

  return (
    <div className={[styles.field, wrapperClassName].filter(Boolean).join(' ')}>
      <EditorToolbar
        editor={editor}
        allowImages={allowImages}
        openMaths={openMaths}
        extra={toolbarExtra?.({ editor, getSelectedText: () => selectedText(editor) })}
      />
      <SelectionBubble editor={editor} onMaths={() => openMaths('structures')} />
      <EditorContent editor={editor} className={styles.writingArea} />
      <StatusLine counts={counts} max={max} />
      {maths && (
        <MathsDialog
          defaultTab={maths.tab}
          editing={!!maths.editAt}
          initialLatex={maths.editAt?.latex ?? ''}
          defaultMode={maths.editAt?.mode ?? 'inline'}
          selectionText={maths.selection}
          onInsert={finishMaths}
          onInsertHtml={maths.editAt ? undefined : insertHtml}
          onClose={() => setMaths(null)}
        />
      )}
    </div>
  );
}
