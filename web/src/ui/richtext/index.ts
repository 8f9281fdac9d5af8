// Rich text for the screens: the field that writes it and the one component that shows it.
export { RichTextEditor, type RichTextEditorProps } from './RichTextEditor';
export { RichTextEditorCore, type RichTextEditorCoreProps } from './RichTextEditorCore';
export { RenderHTML, type RenderHTMLProps } from './RenderHTML';
export { countText, type TextCounts } from './textCounts';
