// A form that refuses to send takes the user to what is wrong: once the refusal has drawn the
// fields' messages, focus moves to the first field marked invalid, scrolled into view.
import { useEffect, useRef, useState } from 'react';

export function useFocusFirstInvalid<T extends HTMLElement = HTMLFormElement>() {
  const formRef = useRef<T>(null);
  const [request, setRequest] = useState(0);
  useEffect(() => {
    if (!request) return;
    const first = formRef.current?.querySelector<HTMLElement>('[aria-invalid="true"]');
    if (!first) return;
    first.focus();
    first.scrollIntoView?.({ block: 'center' });
  }, [request]);
  return { formRef, focusFirstInvalid: () => setRequest((n) => n + 1) };
}
