import { Extension } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { countDocument } from '../textCounts';

export interface TextLimitOptions {
  /** The character limit in force, read at every change (the field's `max` may change). */
  getMax: () => number | undefined;
  /** Told the limit when a change is refused. */
  onRefused: (max: number) => void;
}

const textLimitKey = new PluginKey('textLimit');

/**
 * Refuses a change that would take the text past the limit, as a whole, before it is applied:
 * the document stays exactly as it was. Undoing afterwards would also take back earlier typing
 * grouped into the same undo step. Content set from outside (the field's value) is never
 * refused, and a change that shortens an over-long text is let through.
 */
export const TextLimit = Extension.create<TextLimitOptions>({
  name: 'textLimit',
  addOptions() {
    return { getMax: () => undefined, onRefused: () => {} };
  },
  addProseMirrorPlugins() {
    const { getMax, onRefused } = this.options;
    return [
      new Plugin({
        key: textLimitKey,
        filterTransaction: (tr, state) => {
          const max = getMax();
          if (max === undefined || !tr.docChanged || tr.getMeta('preventUpdate')) return true;
          const next = countDocument(tr.doc).char;
          if (next <= max || next <= countDocument(state.doc).char) return true;
          onRefused(max);
          return false;
        },
      }),
    ];
  },
});
