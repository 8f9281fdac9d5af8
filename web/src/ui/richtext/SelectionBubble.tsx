import type { Editor } from '@tiptap/core';
import { BubbleMenu } from '@tiptap/react/menus';
import { Tool } from './EditorToolbar';
import styles from './RichTextEditor.module.css';

export interface SelectionBubbleProps {
  editor: Editor;
  onMaths: () => void;
}

/** A small bar over selected text. */
export function SelectionBubble({ editor, onMaths }: SelectionBubbleProps) {
  const chain = () => editor.chain().focus();
  return (
    <BubbleMenu editor={editor} updateDelay={80} className={styles.bubble}>
      <Tool title="Bold" run={() => chain().toggleBold().run()}>
        <b>B</b>
      </Tool>
      <Tool title="Italic" run={() => chain().toggleItalic().run()}>
        <i>I</i>
      </Tool>
      <Tool title="Underline" run={() => chain().toggleUnderline().run()}>
        <u>U</u>
      </Tool>
      <Tool title="Subscript" lettered run={() => chain().toggleSubscript().run()}>
        x<sub>2</sub>
      </Tool>
      <Tool title="Superscript" lettered run={() => chain().toggleSuperscript().run()}>
        x<sup>2</sup>
      </Tool>
      <Tool title="Turn the selection into maths" run={onMaths}>
        ∑
      </Tool>
    </BubbleMenu>
  );
}
