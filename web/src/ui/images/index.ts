// Pictures for the screens: the image field, uploads, the offline store and data URIs.
export { Upload, type UploadProps } from './Upload';
export { UploadInput, type UploadInputProps } from './UploadInput';
export { ImageCropper, type ImageCropperProps } from './ImageCropper';
export { postToServer, uploadOutcome, type PostReply } from './postToServer';
export { resolveImageDataUri } from './resolveImageDataUri';
export { offlineImages, isOfflineImageRef, OFFLINE_IMAGE_PREFIX } from './offlineImageStore';
export { OfflineImageUploader } from './OfflineImageUploader';
