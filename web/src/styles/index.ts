// The theme and page-wide styles, loaded once by the page before any screen.
import '@fontsource/inter/400.css';
import '@fontsource/inter/500.css';
import '@fontsource/inter/600.css';
import '@fontsource/inter/700.css';
// Symbols and emoji in the screens' texts: the computer may have no font that draws them.
import '@fontsource/noto-emoji/400.css';
import './theme.css';
import './global.css';
