import type { Editor } from '@tiptap/core';
import { useState } from 'react';
import { useAppDispatch } from '../store/hooks';
import { notificationPayload, setNotification } from '../store/notificationSlice';
import { keyboardClick } from './keyboardClick';
import { RichTextEditorCore, type RichTextEditorCoreProps } from './RichTextEditorCore';
import { WritingAssistantDialog } from './WritingAssistantDialog';
import styles from './RichTextEditor.module.css';

export type RichTextEditorProps = Omit<
  RichTextEditorCoreProps,
  'onLimitExceeded' | 'onNotice' | 'toolbarExtra'
>;

interface AssistantRequest {
  editor: Editor;
  selectedText: string;
}

/** Plain text as paragraphs, never parsed as markup. */
function textContent(text: string) {
  const lines = text.split('\n');
  if (lines.length === 1) return { type: 'text', text };
  return lines.map((line) => ({
    type: 'paragraph',
    content: line === '' ? [] : [{ type: 'text', text: line }],
  }));
}

/** The rich-text field of the application: toasts for its notices and the writing assistant. */
export function RichTextEditor(props: RichTextEditorProps) {
  const dispatch = useAppDispatch();
  const [assistant, setAssistant] = useState<AssistantRequest | null>(null);
  return (
    <>
      <RichTextEditorCore
        {...props}
        onLimitExceeded={(max) =>
          dispatch(
            setNotification(
              notificationPayload('error', `Text should not exceed ${max} characters`),
            ),
          )
        }
        onNotice={(text) => dispatch(setNotification(notificationPayload('info', text)))}
        toolbarExtra={({ editor, getSelectedText }) => (
          <button
            type="button"
            title="AI Writing Assistant"
            aria-label="AI Writing Assistant"
            className={styles.aiButton}
            onMouseDown={(e) => {
              e.preventDefault();
              setAssistant({ editor, selectedText: getSelectedText() });
            }}
            onClick={(e) => {
              if (keyboardClick(e)) setAssistant({ editor, selectedText: getSelectedText() });
            }}
          >
            AI
          </button>
        )}
      />
      {assistant && (
        <WritingAssistantDialog
          selectedText={assistant.selectedText}
          fullText={assistant.editor.getText()}
          onClose={() => setAssistant(null)}
          onInsert={(text) => {
            assistant.editor
              .chain()
              .focus()
              .deleteSelection()
              .insertContent(textContent(text))
              .run();
          }}
        />
      )}
    </>
  );
}
