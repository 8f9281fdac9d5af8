import { Extension } from '@tiptap/core';

export const ALIGNMENTS = ['left', 'center', 'right', 'justify'] as const;
export type Alignment = (typeof ALIGNMENTS)[number];

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    textAlign: {
      setTextAlign: (alignment: Alignment) => ReturnType;
    };
  }
}

const ALIGNED_NODES = ['heading', 'paragraph'];

export const TextAlign = Extension.create({
  name: 'textAlign',
  addGlobalAttributes() {
    return [
      {
        types: ALIGNED_NODES,
        attributes: {
          textAlign: {
            default: null,
            parseHTML: (el) => {
              const value = el.style.textAlign;
              return (ALIGNMENTS as readonly string[]).includes(value) ? value : null;
            },
            renderHTML: (attrs) =>
              attrs.textAlign ? { style: `text-align: ${attrs.textAlign}` } : {},
          },
        },
      },
    ];
  },
  addCommands() {
    return {
      setTextAlign:
        (alignment) =>
        ({ commands }) =>
          ALIGNED_NODES.map((type) =>
            commands.updateAttributes(type, { textAlign: alignment }),
          ).some(Boolean),
    };
  },
});
