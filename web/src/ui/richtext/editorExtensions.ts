import type { AnyExtension } from '@tiptap/core';
import type { Node as ProseMirrorNode } from '@tiptap/pm/model';
import { Image } from '@tiptap/extension-image';
import { Mathematics } from '@tiptap/extension-mathematics';
import { TableKit } from '@tiptap/extension-table';
import { Color, FontSize, TextStyle } from '@tiptap/extension-text-style';
import { Placeholder } from '@tiptap/extensions';
import { StarterKit } from '@tiptap/starter-kit';
import { Highlight } from './extensions/highlight';
import { PasteDrop } from './extensions/imagePasteDrop';
import { Subscript, Superscript } from './extensions/scriptMarks';
import { TextAlign } from './extensions/textAlign';
import { TextLimit } from './extensions/textLimit';

export interface EditorSetup {
  placeholder: string;
  allowImages: boolean;
  getMax: () => number | undefined;
  onLimitRefused: (max: number) => void;
  notify: (text: string) => void;
  /** A formula in the text was clicked. */
  onFormulaClick: (node: ProseMirrorNode, pos: number) => void;
}

/** What the rich-text field allows, and therefore the HTML it writes. */
export function editorExtensions(setup: EditorSetup): AnyExtension[] {
  const extensions: AnyExtension[] = [
    StarterKit.configure({
      heading: { levels: [1, 2, 3] },
      bulletList: { keepMarks: true, keepAttributes: false },
      orderedList: { keepMarks: true, keepAttributes: false },
      link: { autolink: true, linkOnPaste: true, openOnClick: false },
    }),
    Subscript,
    Superscript,
    TextStyle,
    Color,
    FontSize,
    Highlight,
    TextAlign,
    Mathematics.configure({
      // Errors show in the renderer's error style instead of breaking the editor.
      katexOptions: { throwOnError: false },
      inlineOptions: { onClick: setup.onFormulaClick },
      blockOptions: { onClick: setup.onFormulaClick },
    }),
    TableKit.configure({ table: { resizable: true } }),
    Placeholder.configure({ placeholder: setup.placeholder }),
    TextLimit.configure({ getMax: setup.getMax, onRefused: setup.onLimitRefused }),
    PasteDrop.configure({ allowImages: () => setup.allowImages, notify: setup.notify }),
  ];
  if (setup.allowImages) extensions.push(Image.configure({ inline: true, allowBase64: true }));
  return extensions;
}
