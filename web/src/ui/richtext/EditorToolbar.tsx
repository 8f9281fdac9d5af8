import type { Editor } from '@tiptap/core';
import { useEditorState } from '@tiptap/react';
import { Highlighter, ImagePlus } from 'lucide-react';
import type { ReactNode } from 'react';
import { keyboardClick } from './keyboardClick';
import { useRovingToolbar } from './useRovingToolbar';
import { ColourPalette } from './ColourPalette';
import { HIGHLIGHT_COLOURS, MATHS_BUTTONS, TEXT_COLOURS, TEXT_SIZES } from './editorPalette';
import type { Alignment } from './extensions/textAlign';
import styles from './RichTextEditor.module.css';

export interface ToolbarProps {
  editor: Editor;
  allowImages: boolean;
  openMaths: (tab: string) => void;
  extra?: ReactNode;
}

interface ToolProps {
  /** The action in full: the tooltip, and the button's name where the glyph is a picture. */
  title: string;
  /**
   * The glyph shows words ("H1", "x2", "Insert"): they are the button's name, so what a reader
   * hears and a voice user says is what the button shows; the action is its description.
   */
  lettered?: boolean;
  active?: boolean;
  disabled?: boolean;
  run: () => void;
  children: ReactNode;
}

/**
 * Acts on mouse-down without taking the focus from the text, so the selection is kept; from the
 * keyboard it acts on its click.
 */
export function Tool({ title, lettered, active, disabled, run, children }: ToolProps) {
  return (
    <button
      type="button"
      title={title}
      aria-label={lettered ? undefined : title}
      aria-pressed={active === undefined ? undefined : active}
      disabled={disabled}
      className={styles.tool}
      onMouseDown={(e) => {
        e.preventDefault();
        if (!disabled) run();
      }}
      onClick={(e) => {
        if (keyboardClick(e) && !disabled) run();
      }}
    >
      {lettered ? children : <span aria-hidden="true">{children}</span>}
    </button>
  );
}

const Divider = () => <span className={styles.divider} aria-hidden="true" />;

const ALIGN_BUTTONS: { value: Alignment; title: string; glyph: string }[] = [
  { value: 'left', title: 'Align left', glyph: '⇤' },
  { value: 'center', title: 'Align center', glyph: '↔' },
  { value: 'right', title: 'Align right', glyph: '⇥' },
  { value: 'justify', title: 'Align justify', glyph: '☰' },
];

export function EditorToolbar({ editor, allowImages, openMaths, extra }: ToolbarProps) {
  const s = useEditorState({
    editor,
    selector: ({ editor: e }) => ({
      canUndo: e.can().undo(),
      canRedo: e.can().redo(),
      h1: e.isActive('heading', { level: 1 }),
      h2: e.isActive('heading', { level: 2 }),
      h3: e.isActive('heading', { level: 3 }),
      size: (e.getAttributes('textStyle').fontSize as string | undefined) ?? '',
      bold: e.isActive('bold'),
      italic: e.isActive('italic'),
      underline: e.isActive('underline'),
      strike: e.isActive('strike'),
      sub: e.isActive('subscript'),
      sup: e.isActive('superscript'),
      colour: !!e.getAttributes('textStyle').color,
      highlight: e.isActive('highlight'),
      code: e.isActive('code'),
      align: ALIGN_BUTTONS.map((a) => e.isActive({ textAlign: a.value })),
      bullet: e.isActive('bulletList'),
      ordered: e.isActive('orderedList'),
      quote: e.isActive('blockquote'),
      codeBlock: e.isActive('codeBlock'),
      inTable: e.isActive('table'),
      canAddColumn: e.can().addColumnAfter(),
      canDeleteColumn: e.can().deleteColumn(),
      canAddRow: e.can().addRowAfter(),
      canDeleteRow: e.can().deleteRow(),
      canMerge: e.can().mergeCells(),
      canSplit: e.can().splitCell(),
    }),
  });
  const chain = () => editor.chain().focus();
  const roving = useRovingToolbar();

  return (
    <div
      ref={roving.toolbarRef}
      className={styles.toolbar}
      role="toolbar"
      aria-label="Formatting"
      onKeyDown={roving.onKeyDown}
      onFocus={roving.onFocus}
    >
      <Tool title="Undo" disabled={!s.canUndo} run={() => chain().undo().run()}>
        ↶
      </Tool>
      <Tool title="Redo" disabled={!s.canRedo} run={() => chain().redo().run()}>
        ↷
      </Tool>
      <Divider />
      <span className={styles.groupLabel}>H</span>
      {([1, 2, 3] as const).map((level) => (
        <Tool
          key={level}
          title={`Heading ${level}`}
          lettered
          active={s[`h${level}`]}
          run={() => chain().toggleHeading({ level }).run()}
        >
          H{level}
        </Tool>
      ))}
      <select
        title="Text size"
        aria-label="Text size"
        className={styles.sizeSelect}
        value={TEXT_SIZES.some((t) => t.value === s.size) ? s.size : ''}
        onChange={(e) => {
          const size = e.target.value;
          if (size) chain().setFontSize(size).run();
          else chain().unsetFontSize().run();
        }}
      >
        {TEXT_SIZES.map((t) => (
          <option key={t.value} value={t.value}>
            {t.label}
          </option>
        ))}
      </select>
      <Divider />
      <Tool title="Bold" active={s.bold} run={() => chain().toggleBold().run()}>
        <b>B</b>
      </Tool>
      <Tool title="Italic" active={s.italic} run={() => chain().toggleItalic().run()}>
        <i>I</i>
      </Tool>
      <Tool title="Underline" active={s.underline} run={() => chain().toggleUnderline().run()}>
        <u>U</u>
      </Tool>
      <Tool title="Strikethrough" active={s.strike} run={() => chain().toggleStrike().run()}>
        <s>S</s>
      </Tool>
      <Tool title="Subscript" lettered active={s.sub} run={() => chain().toggleSubscript().run()}>
        x<sub>2</sub>
      </Tool>
      <Tool
        title="Superscript"
        lettered
        active={s.sup}
        run={() => chain().toggleSuperscript().run()}
      >
        x<sup>2</sup>
      </Tool>
      <ColourPalette
        title="Text colour"
        icon="A"
        colours={TEXT_COLOURS}
        clearLabel="Default colour"
        active={s.colour}
        onPick={(c) => (c ? chain().setColor(c).run() : chain().unsetColor().run())}
      />
      <ColourPalette
        title="Highlight"
        icon={<Highlighter size={14} />}
        colours={HIGHLIGHT_COLOURS}
        clearLabel="No highlight"
        active={s.highlight}
        onPick={(c) => (c ? chain().setHighlight(c).run() : chain().unsetHighlight().run())}
      />
      <Tool title="Inline code" active={s.code} run={() => chain().toggleCode().run()}>
        {'</>'}
      </Tool>
      <Divider />
      {ALIGN_BUTTONS.map((a, i) => (
        <Tool
          key={a.value}
          title={a.title}
          active={s.align[i]}
          run={() => chain().setTextAlign(a.value).run()}
        >
          {a.glyph}
        </Tool>
      ))}
      <Divider />
      <Tool title="Bullet list" active={s.bullet} run={() => chain().toggleBulletList().run()}>
        •≡
      </Tool>
      <Tool
        title="Numbered list"
        lettered
        active={s.ordered}
        run={() => chain().toggleOrderedList().run()}
      >
        1≡
      </Tool>
      <Tool title="Quote" active={s.quote} run={() => chain().toggleBlockquote().run()}>
        ❝
      </Tool>
      <Tool title="Code block" active={s.codeBlock} run={() => chain().toggleCodeBlock().run()}>
        {'{ }'}
      </Tool>
      <Tool title="Divider" run={() => chain().setHorizontalRule().run()}>
        ―
      </Tool>
      <Divider />
      <span className={styles.groupLabel}>Maths</span>
      {MATHS_BUTTONS.map((b) => (
        <Tool key={b.title} title={b.title} lettered={b.lettered} run={() => openMaths(b.tab)}>
          {b.glyph}
        </Tool>
      ))}
      {allowImages && (
        <>
          <Divider />
          <Tool
            title="Insert image (web address)"
            run={() => {
              const src = window.prompt('Image address:');
              if (src) chain().setImage({ src }).run();
            }}
          >
            <ImagePlus size={14} aria-hidden />
          </Tool>
        </>
      )}
      <Divider />
      <span className={styles.groupLabel}>Table</span>
      <Tool
        title="Insert table"
        lettered
        run={() => chain().insertTable({ rows: 3, cols: 3, withHeaderRow: true }).run()}
      >
        Insert
      </Tool>
      {s.inTable && (
        <>
          <Tool
            title="Add column before"
            disabled={!s.canAddColumn}
            run={() => chain().addColumnBefore().run()}
          >
            ⇤|
          </Tool>
          <Tool
            title="Add column after"
            disabled={!s.canAddColumn}
            run={() => chain().addColumnAfter().run()}
          >
            |⇥
          </Tool>
          <Tool
            title="Delete column"
            disabled={!s.canDeleteColumn}
            run={() => chain().deleteColumn().run()}
          >
            ✕|
          </Tool>
          <Tool
            title="Add row before"
            disabled={!s.canAddRow}
            run={() => chain().addRowBefore().run()}
          >
            ⤒
          </Tool>
          <Tool
            title="Add row after"
            disabled={!s.canAddRow}
            run={() => chain().addRowAfter().run()}
          >
            ⤓
          </Tool>
          <Tool title="Delete row" disabled={!s.canDeleteRow} run={() => chain().deleteRow().run()}>
            ✕—
          </Tool>
          <Tool title="Merge cells" disabled={!s.canMerge} run={() => chain().mergeCells().run()}>
            ⊞
          </Tool>
          <Tool title="Split cell" disabled={!s.canSplit} run={() => chain().splitCell().run()}>
            ⊟
          </Tool>
          <Tool title="Delete table" run={() => chain().deleteTable().run()}>
            ✕▦
          </Tool>
        </>
      )}
      {extra && (
        <>
          <Divider />
          {extra}
        </>
      )}
    </div>
  );
}
