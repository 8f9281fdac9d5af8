// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { fetchWithJsdomSignal } from '@test/support/nodeFetchGlobals';
import { WritingAssistantDialog } from './WritingAssistantDialog';

// The devserver runs in its own process and answers slowly on a busy machine.
const SLOW = { timeout: 15_000 };

const suite = devserverSuite();
afterEach(cleanup);

async function openAssistant(selectedText: string, fullText = 'the whole document') {
  const { school } = await suite.server.seed();
  const handle = suite.client(school.token, { fetch: fetchWithJsdomSignal });
  const onInsert = vi.fn();
  const onClose = vi.fn();
  render(
    <ApolloProvider client={handle.client}>
      <WritingAssistantDialog
        selectedText={selectedText}
        fullText={fullText}
        onInsert={onInsert}
        onClose={onClose}
      />
    </ApolloProvider>,
  );
  return { onInsert, onClose };
}

const sentInstructions = async () =>
  (await suite.server.requests('AiWritingAssist')).map(
    (r) => (r.variables as { input: { instruction: string; text: string } }).input,
  );

describe('writing assistant against the devserver', () => {
  it('sends a preset’s exact instruction and shows the result as complete', async () => {
    const { onInsert, onClose } = await openAssistant('dear sir i want leave');
    expect(screen.getByText('Working with selected text')).toBeTruthy();
    expect(screen.getByText('Run a prompt to generate output')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Make formal/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Run' }));
    expect(await screen.findByText('✓ Complete', {}, SLOW)).toBeTruthy();
    expect(document.querySelector('pre')?.textContent).toBe(
      'Rewrite this text in a formal, professional tone.\n\ndear sir i want leave',
    );
    expect(await sentInstructions()).toEqual([
      {
        instruction: 'Rewrite this text in a formal, professional tone.',
        text: 'dear sir i want leave',
      },
    ]);
    expect(screen.getByText('Will replace your selection')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Replace selection ✦' }));
    expect(onInsert).toHaveBeenCalledWith(
      'Rewrite this text in a formal, professional tone.\n\ndear sir i want leave',
    );
    expect(onClose).toHaveBeenCalled();
  });

  it('translates the full document into the typed language, run by Enter', async () => {
    await openAssistant('  ', 'Good morning');
    expect(screen.getByText('Working with full document')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Translate…/ }));
    const language = screen.getByPlaceholderText('e.g. French, Spanish, Yoruba…');
    fireEvent.change(language, { target: { value: ' Yoruba ' } });
    fireEvent.keyDown(language, { key: 'Enter' });
    expect(await screen.findByText('✓ Complete', {}, SLOW)).toBeTruthy();
    expect(await sentInstructions()).toEqual([
      { instruction: 'Translate this text to Yoruba.', text: 'Good morning' },
    ]);
    expect(screen.getByText('Will insert at cursor')).toBeTruthy();
  });

  it('shows nothing after Stop', async () => {
    await openAssistant('some text');
    await suite.server.control('POST', '/fail', { operation: 'AiWritingAssist', hang: true });
    fireEvent.change(screen.getByPlaceholderText('e.g. "Add a persuasive conclusion paragraph"'), {
      target: { value: 'Shorten it' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Run' }));
    expect(await screen.findByText(/Generating/, {}, SLOW)).toBeTruthy();
    await waitFor(async () => expect(await sentInstructions()).toHaveLength(1), SLOW);
    fireEvent.click(screen.getByRole('button', { name: '■ Stop' }));
    expect(screen.queryByText(/Generating/)).toBeNull();
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.queryByText(/^⚠/)).toBeNull();
    expect(screen.queryByText('✓ Complete')).toBeNull();
    expect(
      screen.getByRole('button', { name: 'Replace selection ✦' }).hasAttribute('disabled'),
    ).toBe(true);
  });

  it('shows a failure with its message', async () => {
    await openAssistant('some text');
    await suite.server.control('POST', '/fail', {
      operation: 'AiWritingAssist',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The assistant is busy.',
    });
    fireEvent.click(screen.getByRole('button', { name: /Fix grammar/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Run' }));
    await waitFor(
      () => expect(screen.getByLabelText('Output').textContent).toBe('⚠ The assistant is busy.'),
      SLOW,
    );
    expect(screen.queryByText('✓ Complete')).toBeNull();
  });

  it('cannot run without text to work with', async () => {
    await openAssistant('', '');
    expect(screen.getByText('No text to work with — write something first.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Summarise/ }));
    expect(screen.getByRole('button', { name: 'Run' }).hasAttribute('disabled')).toBe(true);
  });
});
