import { useApolloClient } from '@apollo/client';
import QRCode from 'qrcode';
import { useState } from 'react';
import { GET_DUTY_POST_CODE } from '../api/staffDutyDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { KitButton, useNotify } from '@/ui/kit';
import { codeSheetHtml, printHtmlInHiddenFrame } from '@/ui/printing';

export const POST_CODE_LINE = 'Scan with the TVH staff app to start and finish this duty.';

interface PostCode {
  title?: string | null;
  location?: string | null;
  token?: string | null;
}

/** The printed sheet of a post code: its title, the post, how to use it, and the QR image. */
export async function postCodeSheet(code: PostCode): Promise<string> {
  const image = await QRCode.toDataURL(code.token ?? '', { margin: 1, width: 320 });
  const lines = [...(code.location ? [code.location] : []), POST_CODE_LINE];
  return codeSheetHtml(code.title ?? '', lines, image);
}

/** Prints the post code of a duty or weekly duty. */
export function PostCodeButton({
  owner,
  print = printHtmlInHiddenFrame,
}: {
  owner: string;
  print?: (html: string) => Promise<void>;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [busy, setBusy] = useState(false);
  const run = async () => {
    setBusy(true);
    try {
      const data = await queryOrThrow(client, GET_DUTY_POST_CODE, {
        owner,
      });
      await print(await postCodeSheet(data.dutyPostCode ?? {}));
    } catch (err) {
      notify('error', failureText(err, "Couldn't get the post code."));
    } finally {
      setBusy(false);
    }
  };
  return (
    <KitButton kind="ghost" busy={busy} onClick={() => void run()}>
      Post code
    </KitButton>
  );
}
