import type { Editor } from '@tiptap/core';

/** The editor behind a rendered rich-text field (the toolkit keeps it on its DOM node). */
export function editorIn(container: HTMLElement): Editor {
  const dom = container.querySelector('.ProseMirror') as (HTMLElement & { editor?: Editor }) | null;
  if (!dom?.editor) throw new Error('No rich-text editor rendered');
  return dom.editor;
}

export interface FakeClipboard {
  html?: string;
  text?: string;
  files?: File[];
}

/** Sends a paste event through the editor's own paste handling. */
export function pasteInto(editor: Editor, clip: FakeClipboard): void {
  const files = clip.files ?? [];
  const data = {
    getData: (type: string) =>
      type === 'text/html' ? (clip.html ?? '') : type === 'text/plain' ? (clip.text ?? '') : '',
    files: Object.assign([...files], { item: (i: number) => files[i] ?? null }),
    items: [],
    types: [
      clip.html ? 'text/html' : '',
      clip.text ? 'text/plain' : '',
      files.length ? 'Files' : '',
    ].filter(Boolean),
  };
  const event = new Event('paste', { bubbles: true, cancelable: true });
  Object.defineProperty(event, 'clipboardData', { value: data });
  editor.view.dom.dispatchEvent(event);
}
